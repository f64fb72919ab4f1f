/*
 * Checks that a sequence of file operations leaves acceptable files whatever point power is cut
 * at. Crash points are the operations that fall inside steps of one kind. For each point, the
 * operations up to it are replayed onto a PowerCutDisk, a bounded number of possible disk states
 * is enumerated, repeats are skipped, and the caller's check judges each new state. Report
 * collects the counts and up to five described faults. Sampling uses the seed in Limits, so a run
 * repeats exactly.
 */
#include "crashstates.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <random>
#include <set>
#include <utility>

namespace crashstates {

namespace {

// Only the first five faults are described; every fault is still counted.
constexpr std::size_t kExamples = 5;

// The crash points, one after each operation, that fall inside steps of
// this kind, as (operation, step) pairs; a sample where there are many.
std::vector<std::pair<std::size_t, std::size_t>> CrashPoints(std::size_t operations,
                                                             const std::vector<Step>& steps,
                                                             const std::string& kind,
                                                             const Limits& limits) {
    std::vector<std::pair<std::size_t, std::size_t>> points;
    std::size_t step = 0;
    for (std::size_t operation = 0; operation < operations; ++operation) {
        // Steps are ordered by endOperation. Ending at 3 and 7, operations 0–2 fall in step 0 and
        // 3–6 in step 1. The last step must end after the last operation.
        while (steps[step].endOperation <= operation) {
            ++step;
        }
        if (steps[step].kind == kind) {
            points.emplace_back(operation, step);
        }
    }
    if (points.size() > limits.pointsPerKind) {
        std::vector<std::pair<std::size_t, std::size_t>> sample;
        std::mt19937 random(limits.seed);
        // std::sample over a vector keeps the original order, which the forward-only replay in
        // CheckPowerCuts depends on.
        std::sample(points.begin(), points.end(), std::back_inserter(sample), limits.pointsPerKind,
                    random);
        points = std::move(sample);
    }
    return points;
}

bool IsTemporary(const std::string& name) {
    // Names whose file name starts with a dot count as temporary.
    return std::filesystem::path(name).filename().string().starts_with(".");
}

std::string Describe(const PowerCutDisk::Files& files) {
    std::string text;
    for (const auto& [name, content] : files) {
        text += " " + name + " (" + std::to_string(content.size()) + " bytes)";
    }
    // An empty file set is described as " no files".
    return text.empty() ? " no files" : text;
}

}  // namespace

std::string Report::Summary(const std::string& kind) const {
    return kind + ": " + std::to_string(points) + " crash points checked, " +
           std::to_string(states) + " disk states, " + std::to_string(distinct) +
           " distinct ones checked\n";
}

std::string Report::Examples() const {
    std::string shown;
    for (const std::string& example : examples) {
        shown += "\n  " + example;
    }
    return shown;
}

Report CheckPowerCuts(const std::vector<FileOperation>& operations, const std::vector<Step>& steps,
                      const std::string& kind, const Check& check, const Limits& limits) {
    Report report;
    PowerCutDisk disk;
    // One generator serves every point, so the states drawn depend on the seed and on the order of
    // points.
    std::mt19937 random(limits.seed);
    std::set<std::size_t> seen;
    std::size_t replayed = 0;
    const auto wanted = [](const std::string& name) { return !IsTemporary(name); };
    for (const auto& [operation, step] : CrashPoints(operations.size(), steps, kind, limits)) {
        ++report.points;
        // The disk is never reset. Each point only applies the operations after the previous
        // point, up to and including its own.
        for (; replayed <= operation; ++replayed) {
            disk.Apply(operations[replayed]);
        }
        disk.ForEachState(
            limits.statesPerPoint, random, wanted, [&](const PowerCutDisk::Files& files) {
                ++report.states;
                // The step is part of the key, so identical files under different steps are each
                // checked.
                std::string key = std::to_string(step);
                for (const auto& [name, content] : files) {
                    key += "/" + name + ":";
                    key.append(reinterpret_cast<const char*>(content.data()), content.size());
                }
                // Only the key's hash is stored, and a state whose hash was seen before is counted
                // but not checked again.
                if (!seen.insert(std::hash<std::string>()(key)).second) {
                    return;
                }
                ++report.distinct;
                const std::string fault = check(files, step);
                // An empty string from check means the state passed.
                if (fault.empty()) {
                    return;
                }
                ++report.faults;
                if (report.examples.size() < kExamples) {
                    // Each example names the kind, step, operation and files, followed by the
                    // check's message.
                    report.examples.push_back(kind + " #" + std::to_string(step) +
                                              ", after operation " + std::to_string(operation) +
                                              ":" + Describe(files) + ": " + fault);
                }
            });
    }
    return report;
}

}  // namespace crashstates

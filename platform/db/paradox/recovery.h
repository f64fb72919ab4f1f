#pragma once

#include <filesystem>
#include <optional>

#include "db/engine.h"

// Recovery of a weight log the reader refuses as damaged (see salvage.h for
// what is saved of it).
namespace db::paradox {

// See Engine::inspectDamaged.
std::optional<DamagedLog> InspectDamaged(const std::filesystem::path& dbPath);

// See Engine::recover. The files are kept aside as
// "<name>.db.damaged-<date-time>" and "<name>.PX.damaged-<date-time>", with
// "-2", "-3"... added when such a name is taken. The old files stay in place
// until the new ones are written, so a crash at any point loses nothing.
void Recover(const std::filesystem::path& dbPath);

}  // namespace db::paradox

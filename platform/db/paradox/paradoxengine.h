#pragma once

#include "db/engine.h"

namespace db::paradox {

// The engine of the Paradox driver: opens, creates and recovers weight logs.
class ParadoxEngine final : public Engine {
public:
    std::unique_ptr<TableHold> hold(const std::string& path) override;
    std::unique_ptr<Table> open(const std::string& path) override;
    void create(const std::string& path, const std::vector<FieldDef>& fields,
                const std::vector<IndexDef>& indexes) override;
    std::optional<DamagedLog> inspectDamaged(const std::string& path) override;
    void recover(const std::string& path) override;
};

}  // namespace db::paradox

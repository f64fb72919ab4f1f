#include "weightlog/selectday.h"

#include "db/tfield.h"
#include "db/ttable.h"

void SelectDay(db::TTable& table, std::chrono::sys_days day) {
    if (!table.Active()) {
        return;
    }
    // From the newest back: the day is most often the newest or near it.
    for (std::size_t i = table.RecordCount(); i-- > 0;) {
        bool found = false;
        table.ReadRecord(
            i, [&table, &found, day] { found = table.FieldByName("DATE").AsDateTime() == day; });
        if (found) {
            table.SetRecNo(static_cast<int>(i) + 1);
            return;
        }
    }
}

#pragma once

#include "weightlog/ttodaysweightdlg.h"

namespace db::views {
class TDBEdit;
}

// "Edit Weight": the today dialog's form reused to correct the weight of
// the log's current record, whose date it shows. It binds to the log it is
// given when made: make it after the log, destroy it before. After OK the
// corrected entry stays selected.
class TEditWeightDlg : public TTodaysWeightDlg {
    Q_OBJECT
public:
    explicit TEditWeightDlg(EntryContext context, QWidget* parent = nullptr);

    // Stores the corrected weight and keeps the corrected entry selected.
    bool OKBtnClick() override;
    // Cancel also drops a date typed into DBEdit1, stored or not.
    void reject() override;

    db::views::TDBEdit* DBEdit1;

protected:
    // A corrected weight is judged against the entries on either side.
    std::optional<double> FarFrom(double pounds) const override;

private:
    void PlaceDate();
};

extern TEditWeightDlg* EditWeightDlg;

#pragma once
// "Save report...", first step: the report's title block (customer, site,
// engineer) and its sections, filled with what was chosen last time for the
// project (Load_Report_Choices).
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <array>

#include "image/report.h"
#include "widgets/ui/ks_dialog.h"

namespace ks {

class TFReport : public Ks_Dialog {
    Q_OBJECT
public:
    TFReport(App_State& st, Messages& msg, QWidget* parent = nullptr);
    void Set_Lang() override;

    // Shows `choices` in the fields and boxes.
    void Set_Choices(const Report_Options& choices);
    // What the fields and boxes hold now (the title block trimmed).
    Report_Options Choices() const;

    QLabel* L_Title_Block;
    QLabel* L_Customer;
    QLineEdit* E_Customer;
    QLabel* L_Site;
    QLineEdit* E_Site;
    QLabel* L_Engineer;
    QLineEdit* E_Engineer;
    QLabel* L_Sections;
    // In the order of Report_Section: settings, S7, KNX, data map, changes.
    std::array<QCheckBox*, 5> CB_Section{};

protected:
    void Build_Contents() override;
    void showEvent(QShowEvent* e) override;
};

}  // namespace ks

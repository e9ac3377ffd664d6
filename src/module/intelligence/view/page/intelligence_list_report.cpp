/*
 * Holds the shared pieces from which the module's list pages are put together: one set of filter
 * settings, one way to mount a report and one button row. The functions keep no state of their
 * own, so each list passes in its report, host and callbacks.
 */
#include "module/intelligence/view/page/intelligence_list_report.h"

#include "module/branch/public/branch_state.h"
#include "template/icon/material_icon.h"
#include "widget/button/s_button.h"

#include <QHBoxLayout>
#include <QWidget>

namespace intelligence {

report::CoreReportModel::Params listReportParams()
{
    report::CoreReportModel::Params params;
    params.hideAllDateSelect = true;
    params.disableTimeSelect = true;
    params.hideAlanFilteresi = true;
    params.showBranch = false;
    return params;
}

report::CoreAutoReportPage *mountListReport(report::AutoReport &report, QWidget *host,
                                            report::CellPress press)
{
    // The branch source is handed over before mounting, so the page is created with it already in
    // place.
    report.setBranchSource(branch::branchNotifier());
    report::CoreAutoReportPage *page = report.mount(host);
    page->onCellPressed(host, std::move(press));
    return page;
}

QWidget *newItemButtonRow(const QString &text, const QString &objectName,
                          std::function<void()> onTap)
{
    // The holder has no parent yet, so the caller must put it into a layout or delete it. The
    // button is its child and goes with it.
    auto *holder = new QWidget;
    auto *layout = new QHBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    widget::SButton::Options options;
    options.height = 40;
    options.width = 200;
    options.iconData = widget::IconData{tmpl::MaterialIcon::codePoint(QStringLiteral("add"))};
    options.onTab = std::move(onTap);
    auto *button = new widget::SButton(text, options, holder);
    button->setObjectName(objectName);
    // Equal stretches on both sides keep the 200 wide button in the middle.
    layout->addStretch();
    layout->addWidget(button);
    layout->addStretch();
    return holder;
}

} // namespace intelligence

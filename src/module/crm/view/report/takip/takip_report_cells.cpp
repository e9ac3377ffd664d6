/*
 * Builds the small pieces the follow-up reports share: date cells, translated headers, nested text
 * lookups and mounting. It also starts two jobs in the background, the profile page and the text
 * popup. Both hold their context widget through a QPointer and stop if it is gone by the time they
 * run.
 */
#include "module/crm/view/report/takip/takip_report_cells.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/branch/public/branch_state.h"
#include "module/crm/model/takip/takip_rules.h"
#include "page/manager.h"
#include "report/column/cell_builders.h"
#include "template/theme/theme_access.h"
#include "widget/branch/branch_notifier.h"

#include <QLabel>
#include <QPointer>

namespace crm {

using core::Lang;

report::CellView trDateCell(const QJsonValue &value)
{
    const DateCell cell = takipDateCell(value);
    return report::detailCell(cell.date, cell.time);
}

// A blank key is kept as it is instead of being translated, so an icon column can have an empty
// heading. With `startAligned` {2}, columns 0, 1 and 3 onwards are centred and column 2 is not.
QList<report::ReportHeaderCell> trHeader(const QStringList &keys, QList<int> startAligned)
{
    QList<report::ReportHeaderCell> cells;
    for (int i = 0; i < keys.size(); ++i) {
        const QString &key = keys.at(i);
        cells.append({.text = key.trimmed().isEmpty() ? key : Lang::txt(key),
                      .centred = !startAligned.contains(i)});
    }
    return cells;
}

void trOpenProfile(QWidget *context, const QString &userId)
{
    if (userId.isEmpty())
        return;
    core::fireAndForget(
        [](QPointer<QWidget> where, QString id) -> QCoro::Task<> {
            if (!where)
                co_return;
            QCoro::Task<QVariant> opened = core::Manager::openProfilePage(where, id);
            co_await std::move(opened);
        }(QPointer<QWidget>(context), userId),
        "crm report profile");
}

void trShowText(QWidget *context, const QString &text)
{
    auto *label = new QLabel(text);
    label->setObjectName(QStringLiteral("crmMesajDetay"));
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setMinimumWidth(320);
    core::fireAndForget(
        [](QWidget *content, QPointer<QWidget> where) -> QCoro::Task<> {
            // The label has no parent yet, so nothing else would delete it when the popup cannot
            // be opened.
            if (!where) {
                delete content;
                co_return;
            }
            QCoro::Task<QVariant> shown = core::Manager::openPopupPage(
                content, where, Lang::txt(QStringLiteral("mesaj_detay")));
            co_await std::move(shown);
        }(label, QPointer<QWidget>(context)),
        "crm report message");
}

void trMount(QWidget *host, report::Report &page, widget::BranchNotifier *branches)
{
    // A null `branches` means the app-wide notifier.
    page.setBranchSource(branches ? branches : branch::branchNotifier());
    page.mount(host);
}

QString trNested(const QJsonObject &row, const char *parent, const char *key)
{
    // A missing or non-object `parent` reads as an empty object, so the result is an empty string.
    return row.value(QLatin1String(parent)).toObject().value(QLatin1String(key)).toString();
}

} // namespace crm

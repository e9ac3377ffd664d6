/*
 * Builds the bar over a locker list and the column around it: strip, table and count line. The
 * strip's constructor makes back, a wrapping row and the list button, then fills the row through
 * setControls, which a page calls again when its controls change; addExport can put one more
 * button in later. The strip knows nothing of records: it emits a signal for back and runs the
 * functions it was given for listing and exporting. The two create functions start the kit's pages
 * from a descriptor and let composeLockerList set them up, while countLine follows the page's
 * notifier by itself.
 */
#include "module/cabinet/view/list/list_strip.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/cabinet/public/locker_lists.h"
#include "page/record_list/record_list_notifier.h"
#include "page/record_list/record_list_page.h"
#include "report/filter/core_report_filters_widget.h"
#include "template/icon/material_icon.h"
#include "template/template.h"
#include "widget/layout/flow_layout.h"
#include "widget/style/style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace cabinet {

namespace {

// The strip's border on top and bottom, and at its right end.
constexpr int kEdge = 3;
constexpr int kThickEdge = 6;
constexpr int kIconSize = 20;
constexpr int kGap = 6;

} // namespace

ListStrip::ListStrip(QList<QWidget *> controls, std::function<void()> list, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("listStrip"));
    setMinimumHeight(60);
    // Fixed in height, so the spare height of the page goes to the table, which layOutList adds
    // with a stretch of 1.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    const widget::SchemeColors colours = widget::style::scheme();
    auto *outer = new QHBoxLayout(this);
    // Not mirrored: the thick edge is drawn on the right in either direction.
    outer->setContentsMargins(0, kEdge, kThickEdge, kEdge);
    auto *content = new QWidget(this);
    // Set on the content widget, so that the children placed in it inherit the text colour unless
    // they set their own.
    QPalette palette = content->palette();
    palette.setColor(QPalette::WindowText, colours.textColor());
    content->setPalette(palette);
    // Kept in a member because addExport has to find the place of the list button in it later.
    auto *bar = m_bar = new QHBoxLayout(content);
    bar->setContentsMargins(4, 6, 4, 6);
    bar->setSpacing(kGap);
    // Back points towards the start: to the right in right-to-left text.
    QToolButton *back = report::stripIconButton(QStringLiteral("back"),
                                                layoutDirection() == Qt::RightToLeft
                                                    ? QStringLiteral("arrow_forward")
                                                    : QStringLiteral("arrow_back"),
                                                content);
    m_back = back;
    connect(back, &QToolButton::clicked, this, &ListStrip::backRequested);
    bar->addWidget(back);
    // The controls wrap into as many lines as the width needs; "listele" stays at the end.
    m_row = new QWidget(content);
    auto *row = new widget::FlowLayout(m_row, kGap, 2);
    row->setContentsMargins(0, 0, 0, 0);
    // The row alone has a stretch, so it takes the spare width between back and the list button.
    bar->addWidget(m_row, 1);
    auto *listButton = m_listButton = new QPushButton(content);
    listButton->setObjectName(QStringLiteral("listele"));
    listButton->setIcon(
        tmpl::MaterialIcon::icon(QStringLiteral("refresh"), colours.onPrimary, kIconSize));
    listButton->setIconSize(QSize(kIconSize, kIconSize));
    listButton->setText(core::Lang::txt(QStringLiteral("listele")));
    // An empty `list` is allowed: the button then does nothing, where calling an empty function
    // would throw.
    connect(listButton, &QPushButton::clicked, this, [list = std::move(list)] {
        if (list)
            list();
    });
    bar->addWidget(listButton);
    outer->addWidget(content);
    // Comes last because setControls needs m_row and its layout to be there.
    setControls(std::move(controls));
}

// The strip takes over the new controls, since adding them to the layout makes them children of
// m_row. They must be new widgets: one handed in again would still be deleted with the old set.
void ListStrip::setControls(QList<QWidget *> controls)
{
    // Hidden at once, because deleteLater waits for the event loop and the old controls would show
    // beside the new ones until then. They are not deleted directly, as the call may come from a
    // handler of one of them.
    for (QWidget *old : std::as_const(m_controls)) {
        old->hide();
        old->deleteLater();
    }
    m_controls = std::move(controls);
    for (QWidget *control : std::as_const(m_controls))
        m_row->layout()->addWidget(control);
}

void ListStrip::addExport(std::function<report::ReportOutput(report::RowScope)> rows)
{
    QToolButton *button = report::stripIconButton(
        QStringLiteral("export"), QStringLiteral("download"), m_listButton->parentWidget());
    QPointer<QWidget> context(this);
    // The context and a copy of `rows` go in as arguments, not captures: a coroutine keeps its
    // parameters in its own frame, while captures would go with the temporary lambda at the first
    // wait. The copy also leaves `rows` whole for the next press.
    connect(button, &QToolButton::clicked, this, [context, rows = std::move(rows)] {
        core::fireAndForget(
            [](QPointer<QWidget> context,
               std::function<report::ReportOutput(report::RowScope)> rows) -> QCoro::Task<> {
                co_await report::ReportExport::runChoiceFlow(context, std::move(rows));
            }(context, rows),
            "list export");
    });
    // The place is looked up at each call. With back at 0, the row at 1 and the list button at 2,
    // the export goes in at 2 and the list button moves to 3.
    m_bar->insertWidget(m_bar->indexOf(m_listButton), button);
}

void ListStrip::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Styles are touched only when the mode changes, not at every step of a resize. m_compact
    // starts as false, which matches the full text set in the constructor, so a strip that is wide
    // from the start changes nothing here.
    const bool compact = tmpl::Template::isMobileView(this);
    if (compact == m_compact)
        return;
    m_compact = compact;
    m_listButton->setText(compact ? QString() : core::Lang::txt(QStringLiteral("listele")));
    m_listButton->setToolTip(core::Lang::txt(QStringLiteral("listele")));
    for (QWidget *button : {m_back, static_cast<QWidget *>(m_listButton)}) {
        button->setMinimumSize(compact ? QSize(40, button == m_back ? 5 : 0) : QSize());
        button->setContentsMargins(0, 0, 0, 0);
        button->setStyleSheet(compact ? QStringLiteral("padding: 0px;") : QString());
    }
}

void ListStrip::paintEvent(QPaintEvent *)
{
    report::paintFilterStrip(*this);
}

// Handed to startedPage as the set-up step. A handler set later takes the place of the one here,
// as Paneller does for edit and remove.
void composeLockerList(recordlist::RecordListPage &page)
{
    page.setBusyBarKeepsRoom(false);
    // The strip's add button, the lists' own forms and questions: until a list sets its own,
    // a request asks nothing.
    page.setAddHandler([] {});
    page.setEditHandler([](const QJsonObject &) {});
    page.setRemoveHandler([](const QJsonObject &) {});
}

// `branch` goes into the descriptor and is asked at each load, not once here, so it must stay
// callable for as long as the page can load.
recordlist::RecordListPage *createPanelListPage(bool teknikMod,
                                                std::function<std::optional<QString>()> branch,
                                                recordlist::Calls calls)
{
    return recordlist::startedPage(panelsDescriptor(teknikMod, std::move(branch)),
                                   composeLockerList, QString(), std::move(calls));
}

recordlist::RecordListPage *createLockListPage(QString panelId, bool teknikMod,
                                               std::function<bool(const QString &id)> ticked,
                                               std::function<void()> loading,
                                               recordlist::Calls calls)
{
    return recordlist::startedPage(
        locksDescriptor(std::move(panelId), teknikMod, std::move(ticked), std::move(loading)),
        composeLockerList, QString(), std::move(calls));
}

QVBoxLayout *layOutList(QWidget &page, ListStrip *strip, QWidget *table,
                        recordlist::RecordListPage &list)
{
    // Installed on `page`, which must not have a layout yet, as Qt refuses a second one. Paneller
    // uses the returned column to put its page buttons under the count.
    auto *column = new QVBoxLayout(&page);
    column->setContentsMargins(8, 8, 8, 8);
    column->setSpacing(4);
    column->addWidget(strip);
    column->addWidget(table, 1);
    // The count stands as far from the table as a report's totals under its table.
    column->addSpacing(2);
    column->addWidget(countLine(list));
    return column;
}

QWidget *labelledControl(const QString &labelKey, QWidget *control, int width)
{
    return report::labelledFilter(labelKey, control, {.width = width, .panelHeight = true});
}

QWidget *countLine(recordlist::RecordListPage &page)
{
    auto *line = new QWidget;
    auto *count = new QLabel(line);
    count->setObjectName(QStringLiteral("totalCount"));
    (new QHBoxLayout(line))->addWidget(count, 1);
    const recordlist::RecordListNotifier *notifier = &page.notifier();
    // Counts the notifier's records, so everything loaded and not just the page shown: 45 records
    // at 30 to a page still read as 45. Only the label is hidden, and the line keeps its place in
    // the column.
    const auto show = [count, notifier] {
        count->setVisible(!notifier->isLoading() && !notifier->loadError() &&
                          !notifier->records().isEmpty());
        count->setText(core::Lang::txt(QStringLiteral("toplam")) + u' ' +
                       QString::number(notifier->records().size()) + u' ' +
                       core::Lang::txt(QStringLiteral("adet_veri_bulundu")));
    };
    // The label is the context of the connection, so the updates end with it. The direct call
    // after this sets the first state without waiting for a change.
    QObject::connect(notifier, &core::ChangeNotifier::changed, count, show);
    show();
    return line;
}

} // namespace cabinet

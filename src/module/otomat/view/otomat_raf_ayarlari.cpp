/*
 * Shows the shelves of the vending machines as a report whose cells carry small buttons, and sends
 * each change to the server. A row and a column name become a list of icons and texts, which one
 * function places in the cell; painting and hit test share both steps, so a click finds what was
 * drawn. A click travels from eventFilter, which notes its position, through cellPressed to act,
 * which picks the server call and hands it to a loader, a value box or a dialog. These refresh the
 * report when they finish. The two dialogs keep their state in the page, and each resets what it
 * uses before it opens.
 */
#include "module/otomat/view/otomat_raf_ayarlari.h"

#include "core/async/awaited_call.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/otomat/otomat_constants.h"
#include "module/otomat/view/otomat_raf_rules.h"
#include "module/otomat/view/otomat_shelf_pages.h"
#include "page/message_dialog.h"
#include "report/column/cell_builders.h"
#include "report/model/core_report_model.h"
#include "report/model/report_row_model.h"
#include "report/model/value_text.h"
#include "report/view/report_cell_delegate.h"
#include "report/view/report_table_view.h"
#include "template/icon/material_icon.h"
#include "template/template.h"
#include "widget/button/s_button.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/display/busy_bar.h"
#include "widget/display/display_components.h"
#include "widget/display/page_parts.h"
#include "widget/dropdown/s_parse_drop_down.h"
#include "widget/input/input.h"
#include "widget/input/s_text_input.h"
#include "widget/layout/rebuild.h"
#include "widget/model/text_controller.h"
#include "widget/style/style.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace otomat {

namespace {

using core::Lang;
using report::AutoReportColumn;
using report::CellKind;
using report::CellView;
using report::TableSize;

// Serves twice: as the object id of the group for products without one, and as the key of its
// translated name.
const QString kKategorisiz = QStringLiteral("kategorisiz");
//! Room of an icon button in a cell, and the gap between parts.
constexpr int kIconBox = 28;
constexpr int kGap = 10;
// The icon is smaller than its box, so a click just beside it still counts.
constexpr int kIconSize = 20;

// A part with an action is clickable; the action is the word that act() later compares.
RafCellPart button(const char *action, const char *icon, const QColor &colour)
{
    return {QString::fromLatin1(action), QString::fromLatin1(icon), colour, QString()};
}

// An icon without an action: it is drawn like a button, but the hit test passes over it.
RafCellPart sign(const char *icon, const QColor &colour)
{
    return {QString(), QString::fromLatin1(icon), colour, QString()};
}

// A part without an icon is text. It carries no colour of its own; the delegate draws it in the
// table's text colour.
RafCellPart text(QString shown)
{
    return {QString(), QString(), QColor(), std::move(shown)};
}

//! The columns whose cells the page paints from their parts.
const QStringList &partColumns()
{
    // The delegate takes over the columns named here, and cellPressed accepts clicks only in them.
    // A new column of this kind needs its name here and a branch in rafCellParts; with the name
    // alone its cells stay empty.
    static const QStringList names{
        QStringLiteral("product"),          QStringLiteral("useRafPrice"),
        QStringLiteral("rafFiyati"),        QStringLiteral("kapasite"),
        QStringLiteral("kritikStokSayisi"), QStringLiteral("stok"),
        QStringLiteral("disable"),          QStringLiteral("stokKontrolu"),
        QStringLiteral("needExtra")};
    return names;
}

//! Paints the cells of the part columns: icons and texts side by side, centred.
class RafCellDelegate final : public report::ReportCellDelegate
{
public:
    RafCellDelegate(std::function<QString(int)> columnName, QObject *parent)
        : report::ReportCellDelegate(parent)
        , m_columnName(std::move(columnName))
    {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        // An unknown index gives an empty name, which is not in the list, so the cell falls to the
        // base class.
        const QString name = m_columnName(index.column());
        if (!partColumns().contains(name)) {
            report::ReportCellDelegate::paint(painter, option, index);
            return;
        }
        // The base paint is not called for these cells, so the background has to come first from
        // here.
        paintItemBackground(painter, option, index);
        const QJsonObject row = index.data(report::ReportRowModel::RowRole).toJsonObject();
        const QList<RafCellPart> parts = rafCellParts(name, row);
        // The metrics and the direction must be those cellPressed uses for the hit test, else the
        // drawn icons and the clickable areas drift apart.
        const QList<QRect> rects =
            rafPartRects(parts, option.rect, option.fontMetrics, option.direction);
        const QColor ink = option.palette.color(QPalette::Text);
        painter->save();
        // Parts wider than the cell run past its edge; the clip keeps them out of the neighbouring
        // cell.
        painter->setClipRect(option.rect);
        for (qsizetype i = 0; i < parts.size(); ++i) {
            const RafCellPart &part = parts.at(i);
            if (!part.icon.isEmpty()) {
                const QPixmap pixmap = iconPixmap(part.icon, part.colour, kIconSize);
                // The icon is centred in its 28-pixel box by stepping back half its size, 10
                // pixels each way.
                const QRect target(rects.at(i).center() - QPoint(kIconSize / 2, kIconSize / 2),
                                   QSize(kIconSize, kIconSize));
                painter->drawPixmap(target, pixmap);
            } else {
                painter->setPen(ink);
                painter->drawText(rects.at(i), Qt::AlignCenter, part.text);
            }
        }
        painter->restore();
    }

private:
    std::function<QString(int)> m_columnName;
};

CellView textView(QString shown, bool leftToRight)
{
    CellView view = report::textCell(std::move(shown), true);
    view.leftToRight = leftToRight;
    return view;
}

// For columns of plain text. `shown` picks one field of RafCells, the prepared texts of a row, and
// serves the screen and the export alike.
AutoReportColumn rafColumn(const QString &name, TableSize width,
                           std::function<QString(const RafCells &)> shown, bool leftToRight = false)
{
    AutoReportColumn column = AutoReportColumn::named(name);
    column.width = width;
    column.mobileWidth = width;
    column.align = Qt::AlignCenter;
    column.viewBuilder = [shown, leftToRight](const QJsonObject &row, const QJsonValue &) {
        return textView(shown(rafCells(row)), leftToRight);
    };
    // The export passes a reader instead of the row, so the whole row is fetched under
    // kFullRowKey; rafCells needs more than the column's own value.
    column.valueBuilder = [shown](const report::RowReader &row, const QJsonValue &) {
        return shown(rafCells(row(report::kFullRowKey).toObject()));
    };
    return column;
}

} // namespace

// Depends only on the row, the column, and the current colours and language. It runs for every
// paint, export and click, and a click is resolved correctly only if it yields the same parts as
// the last paint did.
QList<RafCellPart> rafCellParts(const QString &column, const QJsonObject &row)
{
    const RafCells cells = rafCells(row);
    const QColor green = tmpl::Template::colorGreen();
    const QColor red = tmpl::Template::colorRed();
    const QColor plain = widget::style::scheme().textColor();
    if (column == u"product") {
        // Without a product there is nothing to clear, so only the change button stands beside the
        // notice.
        if (!cells.hasProduct)
            return {button("urunDegistir", "swap_horiz", plain),
                    text(Lang::txt(QStringLiteral("urun_tanimli_degil")))};
        return {button("urunTemizle", "clear", red), button("urunDegistir", "swap_horiz", plain),
                text(cells.product)};
    }
    if (column == u"useRafPrice")
        return {button("fiyatDurum", cells.useRafPrice ? "check_box" : "check_box_outline_blank",
                       cells.useRafPrice ? widget::style::scheme().primary : plain)};
    if (column == u"rafFiyati") {
        // The pencil appears only where the price may be edited; otherwise the price is bare text
        // and a click on it does nothing.
        if (!cells.fiyatEditable)
            return {text(cells.fiyat)};
        return {text(cells.fiyat), button("fiyat", "edit", plain)};
    }
    if (column == u"kapasite")
        return {text(cells.kapasite), button("kapasite", "edit", plain)};
    if (column == u"kritikStokSayisi") {
        // An empty list means an empty cell with nothing to click: a shelf without a product has
        // no critical stock to set.
        if (!cells.hasProduct)
            return {};
        return {text(cells.kritikStok), button("kritikStok", "edit", plain)};
    }
    if (column == u"stok") {
        // Stock is booked against a product, so both buttons are missing until the shelf has one.
        if (!cells.hasProduct)
            return {};
        return {button("stokEkle", "add_circle", green), button("stokCikar", "remove_circle", red)};
    }
    // The icon shows the present state, not what a click will do: a disabled shelf has a red
    // pause, a running one a green arrow.
    if (column == u"disable")
        return {cells.disable ? button("durum", "pause", red)
                              : button("durum", "play_arrow", green)};
    if (column == u"stokKontrolu")
        return {cells.stokKontrolu ? button("stokKontrol", "check", green)
                                   : button("stokKontrol", "close", red)};
    // A sign, not a button: this setting can be seen here but not changed.
    if (column == u"needExtra")
        return {cells.needExtra ? sign("check", green) : sign("close", red)};
    return {};
}

// Places the parts side by side as one centred group, each as tall as the cell. In a cell 150 wide
// at 0, a text of 18 and a button of 28 with the gap of 10 make 56, so the text starts at (150 -
// 56) / 2 = 47 and the button at 47 + 18 + 10 = 75. The result has one rectangle per part, in the
// same order.
QList<QRect> rafPartRects(const QList<RafCellPart> &parts, const QRect &cell,
                          const QFontMetrics &metrics, Qt::LayoutDirection direction)
{
    QList<int> widths;
    int total = 0;
    for (const RafCellPart &part : parts) {
        // Text gets 4 pixels more than its measured width, so that it is not cut at the edge.
        const int width = part.icon.isEmpty() ? metrics.horizontalAdvance(part.text) + 4 : kIconBox;
        widths.append(width);
        total += width;
    }
    // There is one gap fewer than there are parts. An empty list is left out, as it would count a
    // gap of minus one.
    if (!parts.isEmpty())
        total += kGap * int(parts.size() - 1);
    QList<QRect> rects;
    // When the parts are wider than the cell the offset stays at 0: the first part remains visible
    // and the last ones run over the end.
    int at = cell.left() + qMax(0, (cell.width() - total) / 2);
    for (const int width : std::as_const(widths)) {
        rects.append(QRect(at, cell.top(), width, cell.height()));
        at += width + kGap;
    }
    if (direction == Qt::RightToLeft) {
        // The same parts mirrored about the cell's centre: the first stands rightmost.
        for (QRect &rect : rects)
            rect.moveLeft(cell.left() + cell.right() - rect.right());
    }
    return rects;
}

// Gives the action under a point, or an empty string for a gap, a text or a sign. The point and
// the cell must be in the same coordinates.
QString rafActionAt(const QList<RafCellPart> &parts, const QRect &cell, const QFontMetrics &metrics,
                    Qt::LayoutDirection direction, QPoint point)
{
    const QList<QRect> rects = rafPartRects(parts, cell, metrics, direction);
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (!parts.at(i).action.isEmpty() && rects.at(i).contains(point))
            return parts.at(i).action;
    }
    return {};
}

OtomatRafAyarlari::OtomatRafAyarlari(widget::UrunAraPanel::Search search, QWidget *parent)
    : QWidget(parent)
    , m_search(std::move(search))
{
    setObjectName(QStringLiteral("otomatRafAyarlari"));
    // Without a search handed in, the page's own API is asked. The function holds a pointer to a
    // member of the page, so it must not be called after the page is gone.
    if (!m_search) {
        OtomatApi *api = &m_api;
        m_search = [api](QString text) { return api->searchProduct(text.trimmed()); };
    }
    // The two text controllers belong to the page, not to the stock dialog, so a rebuild of the
    // dialog body keeps what was typed.
    m_adet = new widget::TextController(QString(), this);
    m_aciklama = new widget::TextController(QString(), this);
    report::CoreReportModel::Params params;
    // The query of this report takes no dates, so a time choice would have no effect.
    params.disableTimeSelect = true;
    // Needed before mount(), which sets up the report around this page.
    m_model = std::make_shared<report::CoreReportModel>(params);

    report::CoreAutoReportPage *page = mount(this);
    report::ReportTableView *table = page->table();
    const QPointer<OtomatRafAyarlari> self(this);
    // The name lookup guards against a page or report that no longer exists and then gives an
    // empty name. The table is the parent because setItemDelegate does not take ownership.
    table->setItemDelegate(new RafCellDelegate(
        [self](int index) {
            if (!self || !self->reportPage())
                return QString();
            return self->reportPage()->columnName(index).value_or(QString());
        },
        table));
    // The filter sits on the viewport, since an item view receives its mouse events there. The
    // positions are then in the coordinates that indexAt and visualRect use.
    table->viewport()->installEventFilter(this);
    // The report tells which row and column were pressed, but not where in the cell; the position
    // comes from the filter above.
    page->onColumnPressed(
        this, [this](const QJsonObject &row, const QString &column) { cellPressed(row, column); });
}

QStringList OtomatRafAyarlari::sAuthorities()
{
    return {QString(kModuleName) + QStringLiteral("-otomatRafDuzenle")};
}

QList<AutoReportColumn> OtomatRafAyarlari::sColumns()
{
    // Makes a column whose cell is left to the delegate. The name is captured by value, because
    // the builders outlive this call.
    const auto parts = [](const QString &name, TableSize width) {
        AutoReportColumn column = AutoReportColumn::named(name);
        column.width = width;
        column.mobileWidth = width;
        column.align = Qt::AlignCenter;
        // Painted by the page's delegate; the export takes the texts among the parts.
        column.viewBuilder = [](const QJsonObject &, const QJsonValue &) { return CellView(); };
        column.valueBuilder = [name](const report::RowReader &row, const QJsonValue &) {
            // Icons have no text to export: a product cell exports the product's name alone, and
            // the stock column with its two buttons an empty string.
            QStringList texts;
            for (const RafCellPart &part :
                 rafCellParts(name, row(report::kFullRowKey).toObject())) {
                if (!part.text.isEmpty())
                    texts.append(part.text);
            }
            return texts.join(u' ');
        };
        return column;
    };
    AutoReportColumn needExtra = parts(QStringLiteral("needExtra"), TableSize(100));
    // Narrow windows scroll sideways: the product keeps the room of its buttons and name.
    AutoReportColumn productColumn = parts(QStringLiteral("product"), TableSize(0, 200));
    productColumn.mobileWidth = TableSize(240);
    needExtra.title = Lang::txt(QStringLiteral("seker_secimi"));
    // Without a machine chosen the report holds the shelves of every machine: each row names
    // its own, else two "K1" rows of two machines look alike.
    const auto machineName = [this](const QJsonObject &row) {
        const QString id = row.value(QStringLiteral("otomatId")).toString();
        for (const QJsonValue &machine : std::as_const(m_machines)) {
            if (recordId(machine.toObject()) == id)
                return machine.toObject().value(QStringLiteral("name")).toString();
        }
        return QString();
    };
    AutoReportColumn machineColumn = AutoReportColumn::named(QStringLiteral("otomat"));
    machineColumn.width = machineColumn.mobileWidth = TableSize(170);
    machineColumn.align = Qt::AlignCenter;
    machineColumn.viewBuilder = [machineName](const QJsonObject &row, const QJsonValue &) {
        CellView view = textView(machineName(row), false);
        view.toolTip = view.text;
        return view;
    };
    machineColumn.valueBuilder = [machineName](const report::RowReader &row, const QJsonValue &) {
        return machineName(row(report::kFullRowKey).toObject());
    };
    // The shelf name gets the room of a two-word name ("Sıcak İçecek 1").
    return {machineColumn,
            rafColumn(QStringLiteral("motorAdi"), TableSize(120),
                      [](const RafCells &cells) { return cells.motorAdi; }),
            rafColumn(QStringLiteral("motorKod"), TableSize(75),
                      [](const RafCells &cells) { return cells.motorKod; }),
            productColumn,
            parts(QStringLiteral("useRafPrice"), TableSize(150)),
            parts(QStringLiteral("rafFiyati"), TableSize(150)),
            parts(QStringLiteral("kapasite"), TableSize(150)),
            rafColumn(
                QStringLiteral("urunSayisi"), TableSize(100),
                [](const RafCells &cells) { return cells.urunSayisi; },
                // Capacity first in every language: "20 / 10".
                true),
            parts(QStringLiteral("kritikStokSayisi"), TableSize(100)),
            parts(QStringLiteral("stok"), TableSize(130)),
            parts(QStringLiteral("disable"), TableSize(100)),
            parts(QStringLiteral("stokKontrolu"), TableSize(100)),
            needExtra};
}

QCoro::Task<> OtomatRafAyarlari::sOnStart(report::ReportModelPtr)
{
    // The page can be destroyed while the two answers are awaited, so no member is touched after
    // them before this pointer has been checked.
    const QPointer<OtomatRafAyarlari> self(this);
    // The machines and the product groups, asked together.
    QCoro::Task<core::RestResult> devices = m_api.getAllDevice();
    QCoro::Task<QList<core::ServerRecord>> groups = m_api.getProductGroups();
    const core::RestResult machines = co_await std::move(devices);
    const QList<core::ServerRecord> groupRecords = co_await std::move(groups);
    if (!self)
        co_return;
    // Rebuilt from scratch on each start, so groups are not listed twice. The made-up group for
    // products without one goes first and is therefore the default choice further down.
    m_groups = QJsonArray();
    m_groups.append(QJsonObject{{QStringLiteral("__className"), QStringLiteral("ProductGroup")},
                                {QStringLiteral("objectId"), kKategorisiz},
                                {QStringLiteral("groupName"), Lang::txt(kKategorisiz)}});
    for (const core::ServerRecord &group : groupRecords)
        m_groups.append(group.toJson());
    // After a failed load the machines known before stay in place.
    if (machines.success) {
        m_machines = machines.results;
        // A single machine is chosen without asking. With several, none is chosen and the report
        // starts with the shelves of all.
        if (m_machines.size() == 1)
            m_selected = m_machines.first().toObject();
    }
    // A group chosen earlier is kept; only the first start falls back to the first group.
    if (!m_selectedGroup && !m_groups.isEmpty())
        m_selectedGroup = m_groups.first().toObject();
    // The filter shows the machines now known.
    if (reportPage())
        build(this);
}

QCoro::Task<core::RestResult> OtomatRafAyarlari::sOnQuery(report::ReportModelPtr model)
{
    // Stays empty until a machine is chosen, which is different from sending an empty id.
    std::optional<QString> machineId;
    if (m_selected)
        machineId = recordId(*m_selected);
    return m_api.otomatRaflariReport(machineId, int(model->limit), int(model->skip));
}

QList<QWidget *> OtomatRafAyarlari::sExtraFilters(report::ReportNotifier &)
{
    QList<core::ServerRecord> records;
    for (const QJsonValue &machine : std::as_const(m_machines))
        records.append(core::ServerRecord(QStringLiteral("Otomat"), machine.toObject()));
    widget::SParseDropDown::Options options;
    options.hepsiEkle = false;
    options.useBorder = false;
    // The filter is made anew with each build, so the present choice has to be handed in again to
    // remain visible.
    if (m_selected)
        options.selectedItem = core::ServerRecord(QStringLiteral("Otomat"), *m_selected);
    const QPointer<OtomatRafAyarlari> self(this);
    // Picking only stores the machine; the callback starts no query itself, and sOnQuery reads the
    // choice the next time it runs. A callback without a record leaves the last choice in place.
    auto *choice = new widget::SParseDropDown(
        records, QStringLiteral("name"),
        [self](std::optional<core::ServerRecord> picked) {
            if (self && picked)
                self->m_selected = picked->toJson();
        },
        options);
    choice->setObjectName(QStringLiteral("otomatSecimi"));
    auto *box = new widget::SInputDecoration(choice, Lang::txt(QStringLiteral("otomat")), 160);
    return {box};
}

// Sets the machine from code. Unlike a pick in the filter this rebuilds the page, because the
// drop-down would otherwise still show the old choice.
void OtomatRafAyarlari::selectMachine(const QJsonObject &machine)
{
    m_selected = machine;
    if (reportPage())
        build(this);
}

bool OtomatRafAyarlari::eventFilter(QObject *watched, QEvent *event)
{
    // Both press and release are noted, so the position is current whichever of them the report
    // reacts to. The cast relies on this type check.
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease)
        m_lastPress = static_cast<QMouseEvent *>(event)->position().toPoint();
    // The event is passed on, so the table still selects and reports the cell as usual.
    return QWidget::eventFilter(watched, event);
}

void OtomatRafAyarlari::cellPressed(const QJsonObject &row, const QString &column)
{
    if (!partColumns().contains(column) || !reportPage())
        return;
    const report::ReportTableView *table = reportPage()->table();
    // The rectangle comes from the noted position, not from the row, because only the column name
    // and the row's data are handed in here.
    const QRect cell = table->visualRect(table->indexAt(m_lastPress));
    // The parts are worked out again from the same row instead of being stored at paint time; the
    // column name, the metrics and the direction must match those of the delegate.
    const QString action = rafActionAt(rafCellParts(column, row), cell, table->fontMetrics(),
                                       table->layoutDirection(), m_lastPress);
    // The click handler cannot wait for the server, so the operation runs on its own; the label
    // names it if something goes wrong.
    if (!action.isEmpty())
        core::fireAndForget(act(row, action), "shelf operation");
}

// Turns an action word into a server call. The row and the action are taken by value, since the
// coroutine goes on after its caller has returned. A branch either sets `call`, sets `valueCall`
// when a value must be typed first, or runs its own dialog and returns; a word that matches none
// does nothing.
QCoro::Task<> OtomatRafAyarlari::act(QJsonObject row, QString action)
{
    using Call = std::function<QCoro::Task<core::RestResult>()>;
    using ValueCall = std::function<QCoro::Task<core::RestResult>(QString)>;
    const QPointer<OtomatRafAyarlari> self(this);
    const QString rafId = recordId(row);
    OtomatApi *api = &m_api;
    Call call;
    ValueCall valueCall;
    QString labelKey;
    QString current;
    // The two switches of a shelf are confirmed first; an answer of no, or a page closed
    // meanwhile, ends the operation before anything is sent.
    if (action == u"stokKontrol" || action == u"durum") {
        QCoro::Task<bool> asked = widget::Template::confirmDialog(this, [] {});
        const bool yes = co_await std::move(asked);
        if (!self || !yes)
            co_return;
        // Each switch sends the state the shelf goes to.
        if (action == u"stokKontrol") {
            // Worked out from the row as it was when clicked, so it is the opposite of what the
            // user saw.
            const bool status = rafSwitchedStokKontrolu(row);
            call = [api, rafId, status] { return api->rafStokKontrolDurumGuncelle(rafId, status); };
        } else {
            const bool status = rafSwitchedDisable(row);
            call = [api, rafId, status] { return api->rafDurumGuncelle(rafId, status); };
        }
    } else if (action == u"kritikStok") {
        labelKey = QStringLiteral("kritik_stok_limiti");
        current = report::valueText(row.value(QStringLiteral("kritikStokSayisi")));
        valueCall = [api, rafId](QString value) {
            return api->rafKritikStokGuncelle(rafId, value);
        };
    } else if (action == u"kapasite") {
        labelKey = QStringLiteral("yeni_kapasite");
        current = report::valueText(row.value(QStringLiteral("kapasite")));
        valueCall = [api, rafId](QString value) { return api->rafKapasiteGuncelle(rafId, value); };
    } else if (action == u"fiyat") {
        labelKey = QStringLiteral("yeni_raf_fiyati");
        // The box opens with the price in its editable form, and rafFiyatGonderimi turns the typed
        // text into the form that is sent.
        current = rafFiyatGirdisi(row);
        valueCall = [api, rafId](QString value) {
            return api->rafFiyatDegistir(rafId, rafFiyatGonderimi(value));
        };
    } else if (action == u"fiyatDurum") {
        // Sends the state wanted, not a toggle: a box that is off sends true, and repeating the
        // same call leaves it on.
        const bool on = !rafFlag(row, QStringLiteral("useRafPrice"));
        call = [api, rafId, on] { return api->fiyatDurumGuncelle(rafId, on); };
    } else if (action == u"urunTemizle") {
        call = [api, rafId] { return api->rafUrunTemizle(rafId); };
    } else if (action == u"stokEkle" || action == u"stokCikar") {
        // One dialog serves both directions; "in" loads the shelf and "out" takes from it.
        const QString yon = action == u"stokEkle" ? QStringLiteral("in") : QStringLiteral("out");
        QCoro::Task<> stock = stokEkleCikar(yon, row);
        co_await std::move(stock);
        co_return;
    } else if (action == u"urunDegistir") {
        QCoro::Task<> product = rafUrunDegistir(row);
        co_await std::move(product);
        co_return;
    }
    // The typed value comes first and then takes the same loader as the direct calls, so both ways
    // end alike.
    if (valueCall) {
        QCoro::Task<> edit = valueEdit(row, labelKey, current, std::move(valueCall));
        co_await std::move(edit);
    } else if (call) {
        QCoro::Task<> edit = quickEdit(std::move(call));
        co_await std::move(edit);
    }
}

// Runs one server call behind a loader and reloads the report after it. Used directly by the
// switches and, with the typed value bound in, by valueEdit.
QCoro::Task<> OtomatRafAyarlari::quickEdit(std::function<QCoro::Task<core::RestResult>()> call)
{
    const QPointer<OtomatRafAyarlari> self(this);
    core::LoaderDialogOptions options;
    options.onExec = std::move(call);
    options.onSuccess = [](core::RestResult) {
        core::MessageDialog::show(QVariant(Lang::txt(QStringLiteral("guncellendi"))),
                                  core::MessageDialogType::success);
    };
    options.successContent = [](core::Context, core::RestResult) -> QWidget * {
        return widget::loadingPanel(QString(), nullptr);
    };
    options.autoCloseDuration = 500;
    QCoro::Task<bool> loader = core::Manager::loaderDialog(this, std::move(options));
    co_await std::move(loader);
    // The loader's answer is not looked at: the report is loaded again after a failed or cancelled
    // call too, so the row shows what the server holds.
    if (self)
        refresh();
}

// Asks for a value, starting from the current one, and sends it through quickEdit. Closing the box
// leaves the report untouched, without a reload.
QCoro::Task<>
OtomatRafAyarlari::valueEdit(QJsonObject, QString labelKey, QString current,
                             std::function<QCoro::Task<core::RestResult>(QString)> call)
{
    const QPointer<OtomatRafAyarlari> self(this);
    QCoro::Task<std::optional<QString>> asked =
        widget::Input::changeValueBox(this, Lang::txt(labelKey), current);
    const std::optional<QString> value = co_await std::move(asked);
    // Closed: nothing goes. Anything else, an empty text too, goes as typed.
    if (!self || !value || *value == widget::Input::nonValue)
        co_return;
    const QString typed = *value;
    // The loader takes a call without arguments, so the text is bound in by copy; it no longer
    // depends on the input box.
    std::function<QCoro::Task<core::RestResult>()> send = [call, typed] { return call(typed); };
    QCoro::Task<> edit = quickEdit(std::move(send));
    co_await std::move(edit);
}

QCoro::Task<> OtomatRafAyarlari::stokEkleCikar(QString yon, QJsonObject row)
{
    const QPointer<OtomatRafAyarlari> self(this);
    // A flag left set by an earlier dialog would make the save button do nothing.
    m_saving = false;
    const QString rafId = recordId(row);
    // A row without a product object gives an empty id here; the stock buttons are shown only for
    // shelves that have one.
    const QString productId = row.value(QStringLiteral("product"))
                                  .toObject()
                                  .value(QStringLiteral("objectId"))
                                  .toString();
    core::DialogOptions options;
    options.title =
        Lang::txt(yon == u"in" ? QStringLiteral("urun_yukle") : QStringLiteral("urun_cikart"));
    options.titleIcon = tmpl::MaterialIcon::icon(
        yon == u"in" ? QStringLiteral("add_circle") : QStringLiteral("remove_circle"), Qt::white);
    // Seven tenths of the window, but at least 360: a window of 1000 gives 700, one of 400 would
    // give 280 and gets 360.
    options.constraints = QSize(qMax(360, int(window()->width() * 0.7)), 600);
    OtomatApi *api = &m_api;
    // The builder can run after this function has been suspended and more than once, so it
    // captures by value and makes new widgets each time.
    core::DialogBodyBuilder body = [self, yon, rafId, productId,
                                    api](core::Context, core::DialogRefresh) -> QWidget * {
        auto *stack = new QStackedWidget;
        stack->setObjectName(QStringLiteral("stokDialog"));
        // The caller still needs a widget when the page is gone, hence the empty stack.
        if (!self)
            return stack;
        auto *form = new QWidget(stack);
        auto *column = new QVBoxLayout(form);
        column->setContentsMargins(16, 16, 16, 16);
        widget::STextInput::Options count;
        count.hintText = QStringLiteral("adet");
        count.numberInput = true;
        auto *adet = new widget::STextInput(self->m_adet, count, form);
        adet->setObjectName(QStringLiteral("adetInput"));
        column->addWidget(adet);
        column->addSpacing(30);
        widget::STextInput::Options note;
        note.hintText = QStringLiteral("aciklama");
        note.minLine = 3;
        note.maxLine = 5;
        auto *aciklama = new widget::STextInput(self->m_aciklama, note, form);
        aciklama->setObjectName(QStringLiteral("aciklamaInput"));
        column->addWidget(aciklama);
        column->addSpacing(30);
        const QPointer<QStackedWidget> guard(stack);
        auto *save = widget::Input::ButtonGrandient(
            QStringLiteral("kaydet"), [self, guard, yon, rafId, productId, api] {
                // A second tap while a save is running is ignored, so one entry is not booked
                // twice. The guard covers a dialog that has been closed.
                if (!self || !guard || self->m_saving)
                    return;
                // The texts are copied at the moment of the tap; later typing does not alter the
                // call that was sent.
                const QString adet = self->m_adet->text();
                const QString aciklama = self->m_aciklama->text();
                saveFromShelfDialog(
                    self, &self->m_saving, guard,
                    [api, rafId, yon, productId, adet, aciklama] {
                        return api->rafUrunYukleCikar(rafId, yon, productId, adet, aciklama);
                    },
                    [](QWidget *stack) {
                        widget::Template::showToastAlert(stack, QStringLiteral("kayit_tamamlandi"),
                                                         {.type = QStringLiteral("success")});
                    },
                    "shelf stock");
            });
        save->setObjectName(QStringLiteral("stokKaydet"));
        column->addWidget(save, 0, Qt::AlignHCenter);
        column->addStretch(1);
        // The form is page 0 and the busy bar page 1. The product dialog builds its stack in the
        // same order, and both go to saveFromShelfDialog, so keep the two alike.
        stack->addWidget(form);
        stack->addWidget(widget::busyBar(QStringLiteral("stokKaydediliyor"), stack));
        return stack;
    };
    QCoro::Task<QVariant> dialog = core::Manager::openDialog(std::move(body), this, options);
    co_await std::move(dialog);
    // Reloads however the dialog was closed, after a cancel as well.
    if (self)
        refresh();
}

// Makes the card of a product for both lists of the product dialog: the group list, with an arrow,
// and the search hits, slightly smaller and without one. `choose` must hold a function, as the
// click calls it unchecked.
QWidget *OtomatRafAyarlari::productCard(const QJsonObject &product, bool search,
                                        std::function<void()> choose, QWidget *parent)
{
    const widget::SchemeColors scheme = widget::style::scheme();
    auto *card = new QPushButton(parent);
    card->setObjectName(search ? QStringLiteral("aramaUrunu") : QStringLiteral("grupUrunu"));
    card->setProperty("productId", recordId(product));
    card->setFlat(true);
    card->setCursor(Qt::PointingHandCursor);
    card->setMinimumHeight(search ? 72 : 76);
    auto *line = new QHBoxLayout(card);
    line->setContentsMargins(8, 6, 8, 6);
    line->setSpacing(12);
    const int side = search ? 60 : 64;
    auto *placeholder = new QLabel;
    placeholder->setAlignment(Qt::AlignCenter);
    placeholder->setPixmap(tmpl::MaterialIcon::pixmap(
        QStringLiteral("image"), scheme.onSurfaceVariant, side / 2, card->devicePixelRatioF()));
    widget::SImage::Options picture;
    const QString url = product.value(QStringLiteral("productImageUrl")).toString();
    // The address is left unset when the product has none, which leaves the placeholder to show.
    if (!url.isEmpty())
        picture.url = url;
    picture.placeholder = placeholder;
    picture.width = side;
    picture.height = side;
    auto *image = new widget::SImage(picture, card);
    image->setFixedSize(side, side);
    line->addWidget(image);
    const QString name = product.value(QStringLiteral("productName")).toString();
    QLabel *title = widget::textLabel(search || !name.isEmpty() ? name : QStringLiteral("Ürün Adı"),
                                      14, true, scheme.textColor(), card);
    title->setObjectName(QStringLiteral("urunAdi"));
    title->setWordWrap(true);
    title->setAlignment(widget::lineStart());
    line->addWidget(title, 1);
    const QJsonValue priceValue = product.value(QStringLiteral("productPrice"));
    // The server may send the price as a number or as text. A search hit with neither gets an
    // empty badge; the group list formats whatever is there.
    const bool priced = priceValue.isDouble() || priceValue.isString();
    QLabel *badge = widget::textLabel(
        search && !priced ? QString() : tmpl::Template::toMoney(priceValue) + QStringLiteral(" ₺"),
        13, true, scheme.primary, card);
    badge->setObjectName(QStringLiteral("urunFiyati"));
    line->addWidget(badge);
    if (!search) {
        auto *arrow = new QLabel(card);
        // The arrow points in the reading direction, so it is swapped when the layout runs right
        // to left.
        arrow->setPixmap(tmpl::MaterialIcon::pixmap(
            layoutDirection() == Qt::RightToLeft ? QStringLiteral("arrow_back")
                                                 : QStringLiteral("arrow_forward"),
            scheme.onSurfaceVariant, 20, card->devicePixelRatioF()));
        line->addWidget(arrow);
    }
    // The card is the context of its own connection, so the callback goes away with it.
    connect(card, &QPushButton::clicked, card, [choose = std::move(choose)] { choose(); });
    return card;
}

// Redraws the group list from the page's state: the busy bar, the chips and the product cards. It
// is called whenever that state changes and starts no request itself.
void OtomatRafAyarlari::showGroupProducts()
{
    // These widgets are set by productBody; without them there is nothing to draw into.
    if (!m_productRows || !m_productBusy || !m_chips)
        return;
    m_productBusy->setVisible(m_groupProductsLoading);
    // Cleared before the loading check, so the products of the previous group do not stay under
    // the newly chosen chip.
    widget::clearLayout(m_productRows);
    const QString chosen = m_selectedGroup ? recordId(*m_selectedGroup) : QString();
    for (QPushButton *chip : m_chips->findChildren<QPushButton *>()) {
        const bool on = chip->property("groupId").toString() == chosen;
        // A click toggles a checkable button by itself, so a tap on the chosen chip would switch
        // it off. Setting the state from the chosen group puts that right, and setChecked does not
        // count as another click.
        chip->setChecked(on);
        chip->setIcon(on ? tmpl::MaterialIcon::icon(QStringLiteral("check"),
                                                    widget::style::scheme().primary, 18)
                         : QIcon());
    }
    if (m_groupProductsLoading)
        return;
    const QPointer<OtomatRafAyarlari> self(this);
    // Each card keeps the shelf it was made for, instead of reading the member when it is tapped.
    const QString rafId = m_dialogRafId;
    for (const QJsonValue &value : std::as_const(m_groupProducts)) {
        const QJsonObject product = value.toObject();
        const QString productId = recordId(product);
        m_productRows->addWidget(productCard(
            product, false,
            [self, rafId, productId] {
                if (self)
                    self->chooseProduct(rafId, productId, self->m_dialogStack);
            },
            nullptr));
    }
    // The stretch takes the spare height, so a few cards stay at the top and are not spread over
    // the area.
    m_productRows->addStretch(1);
}

QCoro::Task<> OtomatRafAyarlari::loadGroupProducts()
{
    const QPointer<OtomatRafAyarlari> self(this);
    // Each load takes a new number. When two chips are tapped quickly, the answer to the first is
    // recognised as old and dropped, even if it arrives last.
    const quint64 request = m_groupRequests.next();
    // The loading state is set and drawn before the first wait, so the list empties and the bar
    // appears at once.
    m_groupProductsLoading = true;
    m_groupProducts = QJsonArray();
    showGroupProducts();
    const QString groupId = m_selectedGroup ? recordId(*m_selectedGroup) : kKategorisiz;
    OtomatApi *api = &m_api;
    // awaitLatestCall works with a RestResult, while the API gives a list of records; the lambda
    // packs the list into a successful reply.
    QCoro::Task<core::CallOutcome> waiting = core::awaitLatestCall(
        this, m_groupRequests, request, [api, groupId]() -> QCoro::Task<core::RestResult> {
            const QList<core::ServerRecord> products = co_await api->getProductFromGroupId(groupId);
            core::RestResult reply = core::RestResult::ok();
            for (const core::ServerRecord &product : products)
                reply.results.append(product.toJson());
            co_return reply;
        });
    const core::CallOutcome outcome = co_await std::move(waiting);
    // The group tapped last fills the list; a failed fetch shows none.
    if (!outcome.latest || !self)
        co_return;
    // Only the newest request gets this far. An older one leaves the loading flag alone, since the
    // newer one is still running and will clear it.
    m_groupProducts = outcome.ok() ? outcome.result.results : QJsonArray();
    m_groupProductsLoading = false;
    showGroupProducts();
}

// The common end of a tap on a group card and on a search hit. It does nothing while another save
// is running or after the dialog has been closed.
void OtomatRafAyarlari::chooseProduct(QString rafId, QString productId,
                                      QPointer<QStackedWidget> stack)
{
    if (m_saving || !stack)
        return;
    OtomatApi *api = &m_api;
    // A refused change keeps the dialog open with the server's message.
    saveFromShelfDialog(
        this, &m_saving, stack,
        [api, rafId, productId] { return api->rafUrunGuncelle(rafId, productId); }, {},
        "shelf product");
}

// Builds the content of the product dialog: the chips and products of the groups above, the search
// panel below. The two share the room, and text in the search hides the group part.
QWidget *OtomatRafAyarlari::productBody(QStackedWidget *stack, QString rafId)
{
    const QPointer<OtomatRafAyarlari> self(this);
    auto *content = new QWidget(stack);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(12);

    auto *groups = new QWidget(content);
    groups->setObjectName(QStringLiteral("urunGruplari"));
    auto *groupColumn = new QVBoxLayout(groups);
    groupColumn->setContentsMargins(0, 0, 0, 0);
    auto *chipScroll = new QScrollArea(groups);
    chipScroll->setFrameShape(QFrame::NoFrame);
    chipScroll->setFixedHeight(60);
    chipScroll->setWidgetResizable(true);
    chipScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *chips = new QWidget;
    auto *chipRow = new QHBoxLayout(chips);
    chipRow->setContentsMargins(0, 0, 0, 0);
    chipRow->setSpacing(12);
    for (const QJsonValue &value : std::as_const(m_groups)) {
        const QJsonObject group = value.toObject();
        auto *chip =
            new QPushButton(report::valueText(group.value(QStringLiteral("groupName"))), chips);
        chip->setObjectName(QStringLiteral("grup_") + recordId(group));
        // showGroupProducts compares this property with the chosen group to find the chip to mark.
        chip->setProperty("groupId", recordId(group));
        chip->setCheckable(true);
        chip->setCursor(Qt::PointingHandCursor);
        connect(chip, &QPushButton::clicked, this, [self, group] {
            if (!self)
                return;
            // The group is stored before the load starts, because loadGroupProducts reads it to
            // know what to ask for.
            self->m_selectedGroup = group;
            core::fireAndForget(self->loadGroupProducts(), "group products");
        });
        chipRow->addWidget(chip);
    }
    chipRow->addStretch(1);
    chipScroll->setWidget(chips);
    groupColumn->addWidget(chipScroll);
    auto *busy = widget::busyBar(QStringLiteral("grupUrunleriYukleniyor"), groups);
    groupColumn->addWidget(busy);
    auto *productScroll = new QScrollArea(groups);
    productScroll->setFrameShape(QFrame::NoFrame);
    productScroll->setWidgetResizable(true);
    productScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *list = new QWidget;
    auto *rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(6);
    productScroll->setWidget(list);
    groupColumn->addWidget(productScroll, 1);
    column->addWidget(groups, 1);
    // The members now point to the widgets of this build. They must be set before the products are
    // loaded or drawn, which the caller does right after this function returns.
    m_groupArea = groups;
    m_chips = chips;
    m_productRows = rows;
    m_productBusy = busy;

    widget::UrunAraPanel::Options options;
    options.hintText = QStringLiteral("urun_adi_yazin");
    options.blankClears = true;
    options.textBelow = true;
    // The panel calls this for each hit, so a hit looks like the cards of the group list. With the
    // page gone it still gets a widget, an empty one.
    options.row = [self](const QJsonObject &hit, std::function<void()> choose,
                         QWidget *parent) -> QWidget * {
        if (!self)
            return new QWidget(parent);
        return self->productCard(hit, true, std::move(choose), parent);
    };
    auto *panel = new widget::UrunAraPanel(m_search, options, content);
    panel->setObjectName(QStringLiteral("rafUrunAra"));
    panel->layout()->setContentsMargins(0, 0, 0, 0);
    const QPointer<QWidget> groupGuard(groups);
    // Shows the group part only while the search is blank; spaces alone count as blank. While
    // searching the panel may grow into the free room, otherwise it takes no more than its natural
    // height.
    const auto showSearch = [groupGuard, panel](const QString &text) {
        const bool searching = !text.trimmed().isEmpty();
        if (groupGuard)
            groupGuard->setVisible(!searching);
        panel->setSizePolicy(QSizePolicy::Preferred,
                             searching ? QSizePolicy::Expanding : QSizePolicy::Maximum);
    };
    // The text is kept in the page, so the next opening of the dialog can put it back.
    connect(panel, &widget::UrunAraPanel::textChanged, this, [self, showSearch](QString text) {
        if (self)
            self->m_searchText = text;
        showSearch(text);
    });
    const QPointer<QStackedWidget> guard(stack);
    connect(panel, &widget::UrunAraPanel::chosen, this, [self, rafId, guard](QString productId) {
        if (self)
            self->chooseProduct(rafId, productId, guard);
    });
    column->addWidget(panel);
    // The search text stays between openings; its hits are asked for again.
    if (!m_searchText.isEmpty())
        panel->setText(m_searchText);
    // Called in any case: with no stored text setText is skipped, and nothing else would set the
    // starting layout.
    showSearch(m_searchText);
    return content;
}

QCoro::Task<> OtomatRafAyarlari::rafUrunDegistir(QJsonObject row)
{
    const QPointer<OtomatRafAyarlari> self(this);
    // The first build of the body starts the load when this is false. The loading flag beside it
    // is set early, so that an empty list is not drawn as a finished one.
    m_groupProductsRequested = false;
    m_groupProductsLoading = true;
    m_saving = false;
    m_dialogRafId = recordId(row);
    core::DialogOptions options;
    options.title = Lang::txt(QStringLiteral("urun_secimi_yapin"));
    options.titleIcon = tmpl::MaterialIcon::icon(QStringLiteral("info"), Qt::white);
    options.constraints = QSize(qMax(360, int(window()->width() * 0.7)), 700);
    options.scrollable = false;
    const QString rafId = m_dialogRafId;
    // As wide as the cards read well, within the dialog's 70 % of the window.
    const int minimumWidth = qMin(520, options.constraints->width() - 48);
    core::DialogBodyBuilder body = [self, rafId, minimumWidth](core::Context,
                                                               core::DialogRefresh) -> QWidget * {
        auto *stack = new QStackedWidget;
        stack->setObjectName(QStringLiteral("urunDialog"));
        stack->setMinimumWidth(minimumWidth);
        stack->setMinimumHeight(420);
        if (!self)
            return stack;
        // The group cards read this when tapped, so that chooseProduct works on the stack that is
        // open now.
        self->m_dialogStack = stack;
        stack->addWidget(self->productBody(stack, rafId));
        stack->addWidget(widget::busyBar(QStringLiteral("urunKaydediliyor"), stack));
        // A rebuilt body does not ask the server again; it draws the products already loaded, or
        // the busy bar if they are still on their way.
        if (!self->m_groupProductsRequested) {
            self->m_groupProductsRequested = true;
            core::fireAndForget(self->loadGroupProducts(), "group products");
        } else {
            self->showGroupProducts();
        }
        return stack;
    };
    QCoro::Task<QVariant> dialog = core::Manager::openDialog(std::move(body), this, options);
    co_await std::move(dialog);
    // The report is reloaded after each closing, so a newly assigned product appears in its row.
    if (self)
        refresh();
}

} // namespace otomat

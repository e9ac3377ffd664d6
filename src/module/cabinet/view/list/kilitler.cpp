/*
 * Shows one panel's locks as a table, keeps which of them are ticked, and runs the row and bulk
 * actions on them. The descriptor supplies the server calls and the delegate that paints the rows,
 * and the delegate asks the widget for each tick while it paints, so ticks live outside the
 * records. A press on a cell or a bar button starts a coroutine, which opens a dialog or calls the
 * server and then loads the list again where needed. Each load first releases the ticks, and the
 * list's change signal then rebuilds the known ids and the bar. The coroutines hold a guarded
 * pointer to the widget, as it may be destroyed while they wait.
 */
#include "module/cabinet/view/list/kilitler.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/page/navigator.h"
#include "module/cabinet/cabinet_constants.h"
#include "module/cabinet/public/locker_lists.h"
#include "module/cabinet/view/list/list_strip.h"
#include "module/cabinet/view/list/table_row_delegate.h"
#include "module/cabinet/view/setting/form_parts.h"
#include "module/cabinet/view/setting/kilit_guncelle.h"
#include "module/cabinet/view/setting/kilit_olusturucu.h"
#include "module/cabinet/view/setting/lock_forms.h"
#include "page/loader_dialog.h"
#include "page/page_shell.h"
#include "page/record_list/record_list_notifier.h"
#include "page/record_list/record_list_page.h"
#include "template/icon/material_icon.h"
#include "widget/button/s_button.h"
#include "widget/dialog/template_dialogs.h"

#include <QApplication>
#include <QJsonArray>
#include <QListView>
#include <QPainter>
#include <QVBoxLayout>

namespace cabinet {

namespace {

using core::Lang;

// These names tie three places together: the column list, the painting in paintCell and the
// presses in cellPressed. The broken and VIP names are also the record's own keys, since
// flagColumn reads the field named like its column.
const QString kTickColumn = QStringLiteral("secim");
const QString kBroken = QStringLiteral("broken");
const QString kVip = QStringLiteral("isVip");
const QString kEditColumn = QStringLiteral("duzenle");
const QString kDeleteColumn = QStringLiteral("sil");
const QString kObjectId = QStringLiteral("objectId");

// A column's header: the catalogue's "h_" + its name, the key made from the column's name as the
// report columns make theirs.
QString headerText(const QString &name)
{
    const QString key = QLatin1String("h_") + name;
    return Lang::txt(key);
}

// Without a `text` of its own, the column shows the record's field of the same name; a given
// function replaces that reading entirely.
RowColumn textColumn(const QString &name, int width, int least = 100,
                     std::function<QString(const QJsonObject &)> text = {})
{
    if (!text)
        text = [name](const QJsonObject &row) { return storedText(row.value(name)); };
    return {.name = name,
            .title = headerText(name),
            .width = width,
            .least = least,
            .text = std::move(text)};
}

RowColumn flagColumn(const QString &name, int width,
                     std::function<bool(const QJsonObject &)> flag = {})
{
    // A missing or non-boolean field counts as off.
    if (!flag)
        flag = [name](const QJsonObject &row) { return row.value(name).toBool(false); };
    return {.name = name, .title = headerText(name), .width = width, .flag = std::move(flag)};
}

// Gives the cell no text and a blank title, so no catalogue key is looked up; its icons come from
// LockRowDelegate, which knows the column by its name.
RowColumn actionColumn(const QString &name, int width)
{
    return {.name = name,
            .title = QStringLiteral(" "),
            .width = width,
            .text = [](const QJsonObject &) { return QString(); }};
}

// The columns in the order they are shown. `ticked` is called without a test for an empty
// function, so the caller must pass a real one; locksDescriptor wraps its own for that.
QList<RowColumn> lockColumns(bool teknikMod, std::function<bool(const QString &id)> ticked)
{
    QList<RowColumn> columns{
        flagColumn(
            kTickColumn, 50,
            [ticked](const QJsonObject &row) { return ticked(row.value(kObjectId).toString()); }),
        flagColumn(kBroken, 70),
        flagColumn(kVip, 70),
        textColumn(QStringLiteral("name"), 0, 200),
        flagColumn(QStringLiteral("isRented"), 70),
        textColumn(QStringLiteral("uname"), 0, 200),
        flagColumn(QStringLiteral("showDirect"), 100),
        textColumn(QStringLiteral("gender"), 100, 100,
                   [](const QJsonObject &row) {
                       const QString gender = row.value(QStringLiteral("gender")).toString();
                       // An empty gender is not looked up, since the catalogue is asked only for a
                       // key the record really holds.
                       return gender.isEmpty() ? QString() : Lang::txt(gender);
                   }),
        flagColumn(QStringLiteral("isRentable"), 100),
        textColumn(QStringLiteral("groupName"), 140, 100, [](const QJsonObject &row) {
            const QString name = row.value(QStringLiteral("groupName")).toString();
            return name.isEmpty() ? QStringLiteral(" - ") : name;
        })};
    // The edit cell belongs to the normal mode alone. Technical mode gets three more text columns
    // instead, and a wider last cell that carries two icons.
    if (!teknikMod) {
        columns.append(actionColumn(kEditColumn, 70));
        return columns;
    }
    columns.append(textColumn(QStringLiteral("sira"), 70));
    columns.append(textColumn(QStringLiteral("code"), 70));
    columns.append(textColumn(QStringLiteral("cardCode"), 70));
    columns.append(actionColumn(kDeleteColumn, 120));
    return columns;
}

// The cells the plain kinds do not draw: the tick box, the broken and VIP signs and the action
// icons. Every other cell paints as the table row draws it.
class LockRowDelegate final : public TableRowDelegate
{
public:
    // The base class is told of an edit column only outside technical mode, because lockColumns
    // adds none in technical mode.
    LockRowDelegate(bool teknikMod, std::function<bool(const QString &id)> ticked, QListView *list)
        : TableRowDelegate(lockColumns(teknikMod, std::move(ticked)),
                           teknikMod ? QString() : kEditColumn, QString(), list)
    {}

protected:
    void paintCell(QPainter *painter, const QStyleOptionViewItem &option, const RowColumn &column,
                   const QJsonObject &record, const QRect &rect) const override
    {
        const QString &name = column.name;
        // A new column with its own drawing must be added to this test as well as to the branches
        // below; otherwise the base class paints it. The last branch takes whatever is left, which
        // is the delete column.
        if (name != kTickColumn && name != kBroken && name != kVip && name != kEditColumn &&
            name != kDeleteColumn) {
            TableRowDelegate::paintCell(painter, option, column, record, rect);
            return;
        }
        const QWidget *widget = option.widget;
        QStyle *style = widget ? widget->style() : QApplication::style();
        const QColor text = option.palette.color(QPalette::Text);
        // The icon is made at the screen's pixel ratio but placed at 20 logical pixels, so it
        // stays sharp on a scaled display.
        const qreal ratio = widget ? widget->devicePixelRatioF() : 1.0;
        const auto icon = [&](const QRect &box, const char *glyph, const QColor &colour) {
            const QPixmap pixmap =
                tmpl::MaterialIcon::pixmap(QString::fromLatin1(glyph), colour, 20, ratio);
            painter->drawPixmap(QRect(box.center() - QPoint(10, 10), QSize(20, 20)), pixmap);
        };
        // Action columns have no flag function, and calling an empty one would throw, so it is
        // tested first.
        const bool on = column.flag && column.flag(record);
        if (name == kTickColumn) {
            QStyleOptionButton box;
            box.state = QStyle::State_Enabled | (on ? QStyle::State_On : QStyle::State_Off);
            const QSize size = style->sizeFromContents(QStyle::CT_CheckBox, &box, {}, widget);
            // The style's size may be wider than high, so the smaller side makes a square, never
            // under 16 pixels.
            const int side = qMax(16, qMin(size.width(), size.height()));
            box.rect = QRect(rect.center() - QPoint(side / 2, side / 2), QSize(side, side));
            style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter, widget);
        } else if (name == kBroken) {
            if (on)
                icon(rect, "warning", errorColour());
        } else if (name == kVip) {
            if (on)
                icon(rect, "star", warningColour());
        } else if (name == kEditColumn) {
            icon(rect, "build", text);
        } else {
            // The pencil on the reading side's first half, the bin on the other.
            QRect first = rect;
            // In a cell 120 wide starting at 0, the pencil gets 0 to 59 and the bin 60 to 119;
            // right to left they change places. cellPressed splits the cell the same way, so a
            // change here needs one there.
            first.setWidth(rect.width() / 2);
            QRect second = first.translated(first.width(), 0);
            if (option.direction == Qt::RightToLeft)
                std::swap(first, second);
            icon(first, "edit", text);
            icon(second, "delete", errorColour());
        }
    }
};

// The catalogue key serves both as the button's text and as its object name. An empty `icon`
// leaves the button without one, and no `colour` keeps the button's default background.
widget::SButton *filterButton(const QString &key, const QString &icon, std::function<void()> tap,
                              std::optional<QColor> colour = std::nullopt)
{
    widget::SButton::Options options;
    if (!icon.isEmpty())
        options.iconData = widget::IconData{tmpl::MaterialIcon::codePoint(icon)};
    options.height = 40;
    options.onTab = std::move(tap);
    if (colour)
        options.bgColor = *colour;
    auto *button = new widget::SButton(Lang::txt(key), options);
    button->setObjectName(key);
    return button;
}

} // namespace

// Collects what the list page needs to know about locks. The functions given here are moved into
// closures the descriptor keeps, so whatever they refer to must stay valid, or be checked, for as
// long as the list lives.
recordlist::Descriptor locksDescriptor(QString panelId, bool teknikMod,
                                       std::function<bool(const QString &id)> ticked,
                                       std::function<void()> loading)
{
    recordlist::Descriptor d;
    d.topic = QStringLiteral("kilit");
    d.logName = QStringLiteral("kilitler");
    d.module = QString(kModuleName);
    d.permission = QString(perm::panelDuzenleme);
    d.nameKey = QStringLiteral("name");
    d.icon = QStringLiteral("lock");
    d.emptyKey = QStringLiteral("veri_bulunamadi");
    d.notices.removed = QStringLiteral("silindi");
    // In the server's order, as the table showed them.
    d.sort = recordlist::asServed;
    d.calls.list = [panelId = std::move(panelId),
                    loading = std::move(loading)]() -> QCoro::Task<core::RestResult> {
        // Runs before the request is sent, so the ticks are already released while the answer is
        // on its way.
        if (loading)
            loading();
        CabinetPanelApi api;
        core::RestResult reply = co_await api.getKilitler(panelId);
        // The locks come as a page of "items".
        if (reply.results.isEmpty())
            reply.results = reply.result.toObject().value(QStringLiteral("items")).toArray();
        co_return reply;
    };
    // Outside technical mode the removal call stays unset, so the list has no delete to run.
    if (teknikMod) {
        d.calls.remove = [](QString id) -> QCoro::Task<core::RestResult> {
            CabinetPanelApi api;
            co_return co_await api.kilitSil(id);
        };
    }
    d.cards = [teknikMod,
               ticked = std::move(ticked)](QListView *list) -> recordlist::CardDelegate * {
        // The wrapper answers false when no `ticked` was given, which lets the columns call it
        // without a check.
        return new LockRowDelegate(
            teknikMod, [ticked](const QString &id) { return ticked && ticked(id); }, list);
    };
    return d;
}

// The order of the steps matters: the list comes first, since the handlers and the strip work on
// it; the strip must exist before the change signal is connected, as followList sets its controls.
// A given `opener` replaces the real dialogs, and given `calls` replace the server's.
Kilitler::Kilitler(QJsonObject panel, bool teknikMod, LockDialogOpener opener,
                   recordlist::Calls calls, QWidget *parent)
    : QWidget(parent)
    , m_panel(std::move(panel))
    , m_teknikMod(teknikMod)
    , m_opener(std::move(opener))
{
    setObjectName(teknikMod ? QStringLiteral("kilitlerTeknik") : QStringLiteral("kilitler"));
    QPointer<Kilitler> self(this);
    // The default opener shows a real dialog over this widget. It answers an empty value if the
    // widget is already gone, which callers that look for a saved result read as not saved.
    if (!m_opener) {
        m_opener = [self](std::function<QWidget *()> build,
                          core::DialogOptions options) -> QCoro::Task<QVariant> {
            if (!self)
                co_return QVariant();
            QCoro::Task<QVariant> opened = core::Manager::openDialog(
                [build](core::Context, core::DialogRefresh) { return build(); }, self.data(),
                std::move(options));
            co_return co_await std::move(opened);
        };
    }

    // The first load starts inside this call, before m_list is assigned, so the functions passed
    // here touch only m_selected.
    m_list = createLockListPage(
        m_panel.value(kObjectId).toString(), teknikMod,
        [self](const QString &id) { return self && self->m_selected.contains(id); },
        [self] {
            // Every load releases the ticks: the rows it brings may no longer hold them.
            if (self)
                self->m_selected.clear();
        },
        std::move(calls));
    const QPointer<Kilitler> own(this);
    m_list->setEditHandler([own](const QJsonObject &lock) {
        if (own)
            core::fireAndForget(own->openEdit(lock), "lock edit");
    });
    connect(rows(), &TableRowDelegate::cellPressed, this,
            [this](int row, const QString &column, const QPoint &at) {
                const QList<QJsonObject> &records = m_list->model()->records();
                // The row number comes from the view, so it is checked against the records before
                // use.
                if (row >= 0 && row < records.size())
                    cellPressed(records.at(row), column, at);
            });
    m_strip = new ListStrip(barControls(), [self] {
        if (self)
            self->refresh();
    });
    // The list's first load has started: what it holds is read now and at every change.
    connect(&m_list->notifier(), &core::ChangeNotifier::changed, this, &Kilitler::followList);
    // The list may have changed before the connection was made, so its present state is read once
    // by hand.
    followList();
    m_strip->addExport([self](report::RowScope scope) {
        if (!self)
            return report::ReportOutput();
        // Every lock is on the one page shown.
        Q_UNUSED(scope);
        return self->rows()->output(self->m_list->notifier().records());
    });
    connect(m_strip, &ListStrip::backRequested, this, [this] { core::Navigator::popFrom(this); });
    layOutList(*this, m_strip, rows()->table(m_list), *m_list);
}

// Rebuilds the ids from the records of the load, which is what selectAll ticks.
void Kilitler::followList()
{
    m_all.clear();
    for (const QJsonObject &lock : m_list->notifier().records())
        m_all.append(lock.value(kObjectId).toString());
    // The bar follows ticks a load released.
    if (m_barTicked != !m_selected.isEmpty())
        m_strip->setControls(barControls());
}

// The cast relies on locksDescriptor, whose `cards` makes a LockRowDelegate, a kind of
// TableRowDelegate. Another delegate there would break it.
TableRowDelegate *Kilitler::rows() const
{
    return static_cast<TableRowDelegate *>(m_list->cards());
}

// Starts the load and returns at once; the new rows arrive later through followList.
void Kilitler::refresh()
{
    core::fireAndForget(m_list->notifier().load(), "lock list");
}

// Makes a fresh set of buttons for the present ticks and notes in m_barTicked which set it was.
// followList and redraw compare against that note, so it must be set on each build.
QList<QWidget *> Kilitler::barControls()
{
    m_barTicked = !m_selected.isEmpty();
    QPointer<Kilitler> self(this);
    // Turns a member coroutine into a button's tap. The widget is checked at the moment of the
    // tap, and `what` names the action for fireAndForget.
    const auto run = [self](QCoro::Task<> (Kilitler::*action)(), const char *what) {
        return [self, action, what] {
            if (self)
                core::fireAndForget((self.data()->*action)(), what);
        };
    };
    QList<QWidget *> filters;
    if (m_teknikMod) {
        filters << filterButton(QStringLiteral("kilit_ekle"), QStringLiteral("add"),
                                run(&Kilitler::openCreate, "lock create"));
        filters << filterButton(QStringLiteral("kilit_olusturucu"), QStringLiteral("auto_fix_high"),
                                run(&Kilitler::openGenerator, "lock generator"));
    }
    filters << filterButton(QStringLiteral("tum_kilitleri_sec"), {}, [self] {
        if (self)
            self->selectAll();
    });
    // Releasing, bulk editing and bulk deleting need at least one tick, so without any the bar
    // ends here.
    if (m_selected.isEmpty())
        return filters;
    filters << filterButton(QStringLiteral("tum_kilitleri_birak"), {}, [self] {
        if (self)
            self->releaseAll();
    });
    filters << filterButton(QStringLiteral("toplu_duzenle"), QStringLiteral("settings"),
                            run(&Kilitler::openBulk, "lock bulk update"));
    if (m_teknikMod)
        filters << filterButton(QStringLiteral("toplu_kilit_sil"), QStringLiteral("delete"),
                                run(&Kilitler::deleteSelected, "lock bulk delete"), errorColour());
    return filters;
}

void Kilitler::redraw()
{
    if (m_barTicked != !m_selected.isEmpty())
        m_strip->setControls(barControls());
    // A tick is no part of the model, so changing one sends the view no signal; the repaint must
    // be asked for.
    m_list->listView()->viewport()->update();
}

// Removes the id if it is ticked and appends it if not. With a and b ticked, toggling a leaves b,
// and toggling a again gives b, a. An empty id is ignored, so a record without one cannot be
// ticked.
void Kilitler::toggle(const QString &lockId)
{
    if (lockId.isEmpty())
        return;
    if (!m_selected.removeOne(lockId))
        m_selected.append(lockId);
    redraw();
}

void Kilitler::selectAll()
{
    // Replaces the ticks instead of adding to them, so no id can appear twice.
    m_selected = m_all;
    redraw();
}

void Kilitler::releaseAll()
{
    m_selected.clear();
    redraw();
}

// Handles the tick cell and, in technical mode, the two halves of the delete cell; other columns
// do nothing here. Editing comes through the list's edit handler instead. `at` must be in the same
// coordinates as the view's visual rectangles, because it is compared with them.
void Kilitler::cellPressed(const QJsonObject &row, const QString &name, const QPoint &at)
{
    if (name == kTickColumn) {
        toggle(row.value(kObjectId).toString());
    } else if (m_teknikMod && name == kDeleteColumn) {
        // The system settings on the reading side's first half of the cell, the delete on the
        // other.
        const QListView *view = m_list->listView();
        const int index = int(m_list->model()->records().indexOf(row));
        const QRect cell = rows()->cellRect(name, view->visualRect(m_list->model()->index(index)),
                                            view->layoutDirection());
        // For a cell from 400 to 519 the centre is 459: a press at 430 opens the settings and one
        // at 480 deletes. Right to left the answer is turned round, as the icons are.
        bool first = at.x() < cell.center().x();
        if (view->layoutDirection() == Qt::RightToLeft)
            first = !first;
        if (first)
            core::fireAndForget(openSystem(row), "lock system settings");
        else
            core::fireAndForget(deleteLock(row), "lock delete");
    }
}

// Not a coroutine itself: it fills in the options and hands back the opener's task, which the
// caller awaits for the value the dialog closed with.
QCoro::Task<QVariant> Kilitler::openDialog(std::function<QWidget *()> build,
                                           const QString &titleKey, const QString &icon,
                                           bool scrollable)
{
    core::DialogOptions options;
    options.title = core::Lang::txt(titleKey);
    options.titleIcon = tmpl::MaterialIcon::icon(icon, Qt::white);
    options.scrollable = scrollable;
    // Sized by the form's own minimum, not by the spinner or the narrow first layout it opens
    // with.
    options.autoSize = true;
    return m_opener(std::move(build), std::move(options));
}

// The lock is taken by value because the coroutine goes on after the caller's record may have
// gone. Editing has no mode check, as it is open in both modes.
QCoro::Task<> Kilitler::openEdit(QJsonObject lock)
{
    QPointer<Kilitler> self(this);
    const core::ServerRecord record(QStringLiteral("kilit"), lock);
    QCoro::Task<QVariant> opened =
        openDialog([record] { return new KilitGuncelle(record); }, QStringLiteral("kilit_duzenle"),
                   QStringLiteral("build"));
    co_await std::move(opened);
    // Saved or not: the table shows the locks as the server has them now.
    if (self)
        self->refresh();
}

// Checks the mode itself too, since it is public and can be called without the cell.
QCoro::Task<> Kilitler::openSystem(QJsonObject lock)
{
    if (!m_teknikMod)
        co_return;
    QPointer<Kilitler> self(this);
    const core::ServerRecord record(QStringLiteral("kilit"), lock);
    QCoro::Task<QVariant> opened =
        openDialog([record] { return new KilitSistemGuncelle(record); },
                   QStringLiteral("kilit_parametreler"), QStringLiteral("edit"));
    const QVariant saved = co_await std::move(opened);
    // Closing without saving gives a value that reads as false, so no load runs and the ticks
    // stay.
    if (self && saved.toBool())
        self->refresh();
}

QCoro::Task<> Kilitler::openCreate()
{
    if (!m_teknikMod)
        co_return;
    QPointer<Kilitler> self(this);
    // The new lock's form gets the panel, not a lock, so it knows where the lock belongs.
    const core::ServerRecord panel(QStringLiteral("Device"), m_panel);
    QCoro::Task<QVariant> opened = openDialog([panel] { return new KilitEkle(panel); },
                                              QStringLiteral("kilit_ekle"), QStringLiteral("add"));
    const QVariant saved = co_await std::move(opened);
    if (self && saved.toBool())
        self->refresh();
}

// Unlike the other dialogs, this one opens without scrolling, and the list is loaded again
// whatever it closed with.
QCoro::Task<> Kilitler::openGenerator()
{
    if (!m_teknikMod)
        co_return;
    QPointer<Kilitler> self(this);
    const core::ServerRecord panel(QStringLiteral("Device"), m_panel);
    QCoro::Task<QVariant> opened =
        openDialog([panel] { return new KilitOlusturucu(panel); },
                   QStringLiteral("kilit_olusturucu"), QStringLiteral("settings"), false);
    co_await std::move(opened);
    if (self)
        self->refresh();
}

QCoro::Task<> Kilitler::openBulk()
{
    if (m_selected.isEmpty())
        co_return;
    QPointer<Kilitler> self(this);
    // The form gets its own copy of the ids, so a load that releases the ticks while it is open
    // does not change which locks it was opened for.
    QCoro::Task<QVariant> opened =
        openDialog([ids = m_selected] { return new KilitTopluGuncelle(ids); },
                   QStringLiteral("toplu_kilit_guncelle"), QStringLiteral("settings"));
    const QVariant saved = co_await std::move(opened);
    if (self && saved.toBool())
        self->refresh();
}

// A lock without an id is left alone before any question is asked. The widget is checked after the
// question and before the list is used, since it may have been closed meanwhile.
QCoro::Task<> Kilitler::deleteLock(QJsonObject lock)
{
    const QString id = lock.value(kObjectId).toString();
    if (!m_teknikMod || id.isEmpty())
        co_return;
    QPointer<Kilitler> self(this);
    QCoro::Task<bool> asked = widget::Template::confirmDialog(this, {}, {});
    const bool confirmed = co_await std::move(asked);
    if (!self || !confirmed)
        co_return;
    // The kit's removal: its busy bar, its notice of the outcome and the list loaded again
    // whatever the server answered.
    QCoro::Task<core::RestResult> removing = self->m_list->notifier().remove(id);
    co_await std::move(removing);
}

// Asks once for all ticked locks and sends their ids in a single call. The loader's own answer is
// not used, as the load that follows runs either way and releases the ticks.
QCoro::Task<> Kilitler::deleteSelected()
{
    if (!m_teknikMod || m_selected.isEmpty())
        co_return;
    QPointer<Kilitler> self(this);
    QCoro::Task<bool> asked = widget::Template::confirmDialog(this, {}, {});
    const bool confirmed = co_await std::move(asked);
    if (!self || !confirmed)
        co_return;
    // Several locks at once are no removal of the list's: the call runs behind a loader dialog.
    core::LoaderDialogOptions options;
    // The ids are copied into the closure after the question is answered. `options` holds that
    // closure in this coroutine until the loader is done.
    options.onExec = [ids = self->m_selected]() -> QCoro::Task<core::RestResult> {
        CabinetPanelApi api;
        co_return co_await api.toplukilitSil(ids);
    };
    QCoro::Task<bool> loader = core::Manager::loaderDialog(self.data(), options);
    co_await std::move(loader);
    // Deleted or not, the list shows what the server still holds.
    if (self)
        self->refresh();
}

} // namespace cabinet

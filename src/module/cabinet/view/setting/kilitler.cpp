#include "module/cabinet/view/setting/kilitler.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/cabinet/cabinet_constants.h"
#include "module/cabinet/view/setting/form_parts.h"
#include "module/cabinet/view/setting/kilit_guncelle.h"
#include "module/cabinet/view/setting/kilit_olusturucu.h"
#include "module/cabinet/view/setting/lock_forms.h"
#include "module/cabinet/view/widget/own_cell_delegate.h"
#include "report/model/report_row_model.h"
#include "report/view/report_cell_delegate.h"
#include "report/view/report_table_view.h"
#include "template/icon/material_icon.h"
#include "widget/button/s_button.h"
#include "widget/dialog/template_dialogs.h"

#include <QApplication>
#include <QJsonArray>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace cabinet {

namespace {

using report::AutoReportColumn;
using report::CellKind;
using report::CellView;
using report::TableSize;

const QString kTickColumn = QStringLiteral("secim");
const QString kBroken = QStringLiteral("broken");
const QString kVip = QStringLiteral("isVip");
const QString kEditColumn = QStringLiteral("duzenle");
const QString kDeleteColumn = QStringLiteral("sil");
const QString kObjectId = QStringLiteral("objectId");

CellView textView(QString text)
{
    CellView view;
    view.kind = CellKind::Text;
    view.text = std::move(text);
    return view;
}

CellView flagView(bool on)
{
    CellView view;
    view.kind = CellKind::Boolean;
    view.flag = on;
    return view;
}

AutoReportColumn column(const QString &name, TableSize width,
                        std::function<CellView(const QJsonObject &)> view,
                        std::optional<Qt::Alignment> align = std::nullopt)
{
    AutoReportColumn column = AutoReportColumn::named(name);
    column.width = width;
    column.mobileWidth = width;
    column.align = align;
    column.viewBuilder = [view](const QJsonObject &row, const QJsonValue &) { return view(row); };
    column.valueBuilder = [view](const report::RowReader &row, const QJsonValue &) {
        const CellView shown = view(row(report::kFullRowKey).toObject());
        return shown.kind == CellKind::Boolean ? QString() : shown.text;
    };
    return column;
}

AutoReportColumn flagColumn(const QString &name, int width)
{
    return column(name, TableSize(width), [name](const QJsonObject &row) {
        return flagView(row.value(name).toBool(false));
    });
}

AutoReportColumn actionColumn(const QString &name, int width)
{
    AutoReportColumn action =
        column(name, TableSize(width), [](const QJsonObject &) { return CellView(); });
    action.title = QStringLiteral(" ");
    return action;
}

// The cells the default kinds do not draw: the tick box, the broken and VIP signs and the
// action icons. Every other cell paints as the report draws it.
class LockCellDelegate final : public OwnCellDelegate
{
public:
    LockCellDelegate(std::function<QString(int)> columnName, QObject *parent)
        : OwnCellDelegate(parent)
        , m_columnName(std::move(columnName))
    {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        const QString name = m_columnName(index.column());
        if (name != kTickColumn && name != kBroken && name != kVip && name != kEditColumn &&
            name != kDeleteColumn) {
            report::ReportCellDelegate::paint(painter, option, index);
            return;
        }
        const CellView view = paintBackground(painter, option, index);
        const QWidget *widget = option.widget;
        QStyle *style = widget ? widget->style() : QApplication::style();
        const QColor text = option.palette.color(QPalette::Text);
        const qreal ratio = widget ? widget->devicePixelRatioF() : 1.0;
        const auto icon = [&](const QRect &box, const char *glyph, const QColor &colour) {
            const QPixmap pixmap =
                tmpl::MaterialIcon::pixmap(QString::fromLatin1(glyph), colour, 20, ratio);
            const QRect target(box.center() - QPoint(10, 10), QSize(20, 20));
            painter->drawPixmap(target, pixmap);
        };
        if (name == kTickColumn) {
            QStyleOptionButton box;
            box.state = QStyle::State_Enabled | (view.flag ? QStyle::State_On : QStyle::State_Off);
            const QSize size = style->sizeFromContents(QStyle::CT_CheckBox, &box, {}, widget);
            const int side = qMax(16, qMin(size.width(), size.height()));
            box.rect = QRect(option.rect.center() - QPoint(side / 2, side / 2), QSize(side, side));
            style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter, widget);
        } else if (name == kBroken) {
            if (view.flag)
                icon(option.rect, "warning", errorColour());
        } else if (name == kVip) {
            if (view.flag)
                icon(option.rect, "star", warningColour());
        } else if (name == kEditColumn) {
            icon(option.rect, "build", text);
        } else {
            // The pencil on the reading side's first half, the bin on the other.
            QRect first = option.rect;
            first.setWidth(option.rect.width() / 2);
            QRect second = first.translated(first.width(), 0);
            if (option.direction == Qt::RightToLeft)
                std::swap(first, second);
            icon(first, "edit", text);
            icon(second, "delete", errorColour());
        }
    }

private:
    std::function<QString(int)> m_columnName;
};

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
    auto *button = new widget::SButton(core::Lang::txt(key), options);
    button->setObjectName(key);
    return button;
}

} // namespace

Kilitler::Kilitler(QJsonObject panel, bool teknikMod, LockDialogOpener opener, QWidget *parent)
    : QWidget(parent)
    , m_panel(std::move(panel))
    , m_teknikMod(teknikMod)
    , m_opener(std::move(opener))
{
    setObjectName(teknikMod ? QStringLiteral("kilitlerTeknik") : QStringLiteral("kilitler"));
    if (!m_opener) {
        QPointer<Kilitler> self(this);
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
    report::CoreReportModel::Params params;
    params.showBranch = false;
    params.disableTimeSelect = true;
    params.hideAllSelect = true;
    params.hiddenPaginate = true;
    m_model = std::make_shared<report::CoreReportModel>(params);

    report::CoreAutoReportPage *page = mount(this);
    report::ReportTableView *table = page->table();
    QPointer<Kilitler> self(this);
    table->setItemDelegate(new LockCellDelegate(
        [self](int index) {
            if (!self || !self->reportPage())
                return QString();
            return self->reportPage()->columnName(index).value_or(QString());
        },
        table));
    table->viewport()->installEventFilter(this);
    page->onColumnPressed(
        this, [this](const QJsonObject &row, const QString &column) { cellPressed(row, column); });
}

QStringList Kilitler::sAuthorities()
{
    return {QString(kModuleName) + QStringLiteral("-full"),
            QString(kModuleName) + u'-' + QString(perm::panelDuzenleme)};
}

QList<AutoReportColumn> Kilitler::sColumns()
{
    QPointer<Kilitler> self(this);
    const auto text = [](const char *key) {
        return [name = QString::fromLatin1(key)](const QJsonObject &row) {
            return textView(storedText(row.value(name)));
        };
    };
    QList<AutoReportColumn> columns{
        column(kTickColumn, TableSize(50),
               [self](const QJsonObject &row) {
                   return flagView(self &&
                                   self->m_selected.contains(row.value(kObjectId).toString()));
               }),
        flagColumn(kBroken, 70),
        flagColumn(kVip, 70),
        column(QStringLiteral("name"), TableSize(0, 200), text("name")),
        flagColumn(QStringLiteral("isRented"), 70),
        column(QStringLiteral("uname"), TableSize(0, 200), text("uname")),
        flagColumn(QStringLiteral("showDirect"), 100),
        column(
            QStringLiteral("gender"), TableSize(100),
            [](const QJsonObject &row) {
                const QString gender = row.value(QStringLiteral("gender")).toString();
                return textView(gender.isEmpty() ? QString() : core::Lang::txt(gender));
            },
            Qt::AlignCenter),
        flagColumn(QStringLiteral("isRentable"), 100),
        column(
            QStringLiteral("groupName"), TableSize(140),
            [](const QJsonObject &row) {
                const QString name = row.value(QStringLiteral("groupName")).toString();
                return textView(name.isEmpty() ? QStringLiteral(" - ") : name);
            },
            Qt::AlignCenter)};
    if (!m_teknikMod) {
        columns.append(actionColumn(kEditColumn, 70));
        return columns;
    }
    columns.append(column(QStringLiteral("sira"), TableSize(70), text("sira"), Qt::AlignCenter));
    columns.append(column(QStringLiteral("code"), TableSize(70), text("code"), Qt::AlignCenter));
    columns.append(
        column(QStringLiteral("cardCode"), TableSize(70), text("cardCode"), Qt::AlignCenter));
    columns.append(actionColumn(kDeleteColumn, 120));
    return columns;
}

QCoro::Task<core::RestResult> Kilitler::sOnQuery(report::ReportModelPtr)
{
    // Every query releases the ticks: the rows it brings may no longer hold them.
    m_selected.clear();
    m_all.clear();
    QPointer<Kilitler> self(this);
    QCoro::Task<core::RestResult> pending = m_api.getKilitler(m_panel.value(kObjectId).toString());
    core::RestResult result = co_await std::move(pending);
    if (!self)
        co_return result;
    if (result.success) {
        QJsonArray items = result.result.toObject().value(QStringLiteral("items")).toArray();
        if (items.isEmpty())
            items = result.results;
        for (const QJsonValue item : std::as_const(items))
            self->m_all.append(item.toObject().value(kObjectId).toString());
    }
    // Only the filter buttons: the engine draws the rows it is about to receive.
    if (self->reportPage())
        self->build(self.data());
    co_return result;
}

QList<QWidget *> Kilitler::sExtraFilters(report::ReportNotifier &)
{
    QPointer<Kilitler> self(this);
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
    if (reportPage())
        build(this);
    rePaint();
}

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
    m_selected = m_all;
    redraw();
}

void Kilitler::releaseAll()
{
    m_selected.clear();
    redraw();
}

bool Kilitler::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease)
        m_lastPress = static_cast<QMouseEvent *>(event)->position().toPoint();
    return QWidget::eventFilter(watched, event);
}

void Kilitler::cellPressed(const QJsonObject &row, const QString &name)
{
    if (name == kTickColumn) {
        toggle(row.value(kObjectId).toString());
    } else if (!m_teknikMod && name == kEditColumn) {
        core::fireAndForget(openEdit(row), "lock edit");
    } else if (m_teknikMod && name == kDeleteColumn) {
        // The press was told as it was released, over the cell pressed.
        const report::ReportTableView *table = reportPage()->table();
        const QRect cell = table->visualRect(table->indexAt(m_lastPress));
        bool first = m_lastPress.x() < cell.center().x();
        if (table->layoutDirection() == Qt::RightToLeft)
            first = !first;
        if (first)
            core::fireAndForget(openSystem(row), "lock system settings");
        else
            core::fireAndForget(deleteLock(row), "lock delete");
    }
}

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
    if (self && saved.toBool())
        self->refresh();
}

QCoro::Task<> Kilitler::confirmThenDelete(std::function<QCoro::Task<core::RestResult>()> call)
{
    QPointer<Kilitler> self(this);
    QCoro::Task<bool> asked = widget::Template::confirmDialog(this, {}, {});
    const bool confirmed = co_await std::move(asked);
    if (!self || !confirmed)
        co_return;
    core::LoaderDialogOptions options;
    options.onExec = std::move(call);
    QCoro::Task<bool> loader = core::Manager::loaderDialog(self.data(), options);
    co_await std::move(loader);
    // Deleted or not, the table shows what the server still holds.
    if (self)
        self->refresh();
}

QCoro::Task<> Kilitler::deleteLock(QJsonObject lock)
{
    const QString id = lock.value(kObjectId).toString();
    if (!m_teknikMod || id.isEmpty())
        co_return;
    CabinetPanelApi *api = &m_api;
    QCoro::Task<> run = confirmThenDelete([api, id] { return api->kilitSil(id); });
    co_await std::move(run);
}

QCoro::Task<> Kilitler::openCreate()
{
    if (!m_teknikMod)
        co_return;
    QPointer<Kilitler> self(this);
    const core::ServerRecord panel(QStringLiteral("Device"), m_panel);
    QCoro::Task<QVariant> opened = openDialog([panel] { return new KilitEkle(panel); },
                                              QStringLiteral("kilit_ekle"), QStringLiteral("add"));
    const QVariant saved = co_await std::move(opened);
    if (self && saved.toBool())
        self->refresh();
}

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
    QCoro::Task<QVariant> opened =
        openDialog([ids = m_selected] { return new KilitTopluGuncelle(ids); },
                   QStringLiteral("toplu_kilit_guncelle"), QStringLiteral("settings"));
    const QVariant saved = co_await std::move(opened);
    if (self && saved.toBool())
        self->refresh();
}

QCoro::Task<> Kilitler::deleteSelected()
{
    if (!m_teknikMod || m_selected.isEmpty())
        co_return;
    CabinetPanelApi *api = &m_api;
    QCoro::Task<> run =
        confirmThenDelete([api, ids = m_selected] { return api->toplukilitSil(ids); });
    co_await std::move(run);
}

} // namespace cabinet

#include "module/abonelik/view/page/abonelik_paketleri_page.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/abonelik/notifier/abonelik_paketleri_notifier.h"
#include "module/abonelik/view/page/paket_olustur_page.h"
#include "page/manager.h"
#include "page/page_shell.h"
#include "report/view/report_page_bar.h"
#include "shell/api_error_widget.h"
#include "template/template.h"
#include "template/theme/theme_access.h"
#include "widget/button/s_button.h"
#include "widget/container/containers.h"
#include "widget/dialog/dialog_finished.h"
#include "widget/display/page_parts.h"
#include "widget/layout/rebuild.h"
#include "widget/style/icons.h"
#include "widget/style/style.h"
#include "widget/table/responsive_table.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace abonelik {

using core::Lang;

namespace {

// A whole count as its digits, a fraction as stored; "-" when the package has none.
QString katalogCount(const QJsonValue &value)
{
    if (!value.isDouble())
        return QStringLiteral("-");
    const double number = value.toDouble();
    if (number == std::floor(number) && std::abs(number) < 1e15)
        return QString::number(qint64(number));
    return QString::number(number);
}

QString katalogPrice(const QJsonValue &value)
{
    if (value.isUndefined() || value.isNull())
        return QStringLiteral("-");
    return core::Manager::toMoney(value.toVariant());
}

QList<widget::TableCell> katalogRow(const AbonelikPaketleriNotifier *notifier, QWidget *,
                                    const QVariant &item, int)
{
    const QJsonObject row = item.toJsonObject();
    const bool session = row.value(QLatin1String("isCreditable")).toBool(false);
    const bool open = !row.value(QLatin1String("blockSale")).toBool(false);
    const Qt::Alignment centre = Qt::AlignCenter;
    widget::TableCell name{row.value(QLatin1String("name")).toString(),
                           widget::TextStyle{14, 600, QColor()},
                           Qt::AlignLeading | Qt::AlignVCenter,
                           {}};
    return {
        name,
        {notifier ? notifier->categoryName(row.value(QLatin1String("categoryId")).toString())
                  : QString(),
         {},
         Qt::AlignLeading | Qt::AlignVCenter,
         {}},
        {katalogPrice(row.value(QLatin1String("price"))), {}, centre, {}},
        {Lang::txt(session ? QStringLiteral("seanslik") : QStringLiteral("abonelik")),
         {},
         centre,
         {}},
        {katalogCount(row.value(QLatin1String("expiryDateLimit"))), {}, centre, {}},
        {session ? katalogCount(row.value(QLatin1String("seansCredit"))) : QStringLiteral("-"),
         {},
         centre,
         {}},
        {Lang::txt(open ? QStringLiteral("evet") : QStringLiteral("hayir")),
         widget::TextStyle{14, 600, open ? QColor(0x2e, 0x7d, 0x32) : tmpl::Template::colorRed()},
         centre,
         {}},
    };
}

} // namespace

// ---- kind question ----------------------------------------------------------------------------

PackageTypeDialog::PackageTypeDialog(QWidget *window)
    : core::OverlayDialog(window, true)
{
    setObjectName(QStringLiteral("packageTypeDialog"));
    const tmpl::ColorScheme &colors = tmpl::getColors();
    card()->setFixedWidth(std::clamp((window ? window->width() : 420) - 40, 280, 420));
    auto *column = new QVBoxLayout;
    column->setContentsMargins(22, 20, 22, 18);
    column->setSpacing(10);
    auto *title = widget::textLabel(Lang::txt(QStringLiteral("paket_turu")), 18, true,
                                    colors.onSurface, card());
    title->setObjectName(QStringLiteral("packageTypeTitle"));
    title->setAlignment(widget::lineStart());
    column->addWidget(title);
    auto *text = widget::textLabel(Lang::txt(QStringLiteral("paket_türü_seciniz")), 14, false,
                                   widget::style::withOpacity(colors.onSurface, 0.8), card());
    text->setObjectName(QStringLiteral("packageTypeText"));
    text->setAlignment(widget::lineStart());
    text->setWordWrap(true);
    column->addWidget(text);
    column->addSpacing(8);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    m_session = widget::flatButton(Lang::txt(QStringLiteral("seanslik")), colors.primary,
                                   colors.onPrimary, card());
    m_session->setObjectName(QStringLiteral("packageTypeSession"));
    connect(m_session, &QPushButton::clicked, this, [this] { closeWith(true); });
    m_time = widget::flatButton(Lang::txt(QStringLiteral("abonelik")), colors.primary,
                                colors.onPrimary, card());
    m_time->setObjectName(QStringLiteral("packageTypeTime"));
    connect(m_time, &QPushButton::clicked, this, [this] { closeWith(false); });
    buttons->addWidget(m_session, 1);
    buttons->addWidget(m_time, 1);
    column->addLayout(buttons);
    cardLayout()->addLayout(column);
}

// ---- page -------------------------------------------------------------------------------------

AbonelikPaketleriPage::AbonelikPaketleriPage(AbonelikPaketleriNotifier *notifier, bool ownAppBar,
                                             QWidget *parent)
    : QWidget(parent)
    , m_notifier(notifier)
    , m_opener(&openPackageFormPage)
{
    m_notifier->setParent(this);
    setObjectName(QStringLiteral("abonelikPaketleriPage"));
    const tmpl::ColorScheme &colors = tmpl::getColors();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (ownAppBar) {
        m_appBar = new core::PageAppBar(Lang::txt(QStringLiteral("paketler_ve_ayarlari")),
                                        QVariant(), this);
        column->addWidget(m_appBar);
    }

    m_stack = new QStackedWidget(this);
    column->addWidget(m_stack, 1);
    m_loading = widget::loadingPanel(QString(), m_stack);
    m_loading->setObjectName(QStringLiteral("katalogLoading"));
    m_stack->addWidget(m_loading);

    // The list: a heading row with the count and the new-package button over the table.
    m_list = new QWidget(m_stack);
    m_list->setObjectName(QStringLiteral("katalogList"));
    auto *listColumn = new QVBoxLayout(m_list);
    listColumn->setContentsMargins(16, 14, 16, 16);
    auto *inner = new QWidget;
    auto *innerColumn = new QVBoxLayout(inner);
    innerColumn->setContentsMargins(0, 0, 0, 0);
    innerColumn->setSpacing(12);
    auto *heading = new QHBoxLayout;
    heading->setSpacing(12);
    auto *title = widget::textLabel(Lang::txt(QStringLiteral("paketler_ve_ayarlari")), 18, true,
                                    colors.onSurface, inner);
    title->setAlignment(widget::lineStart());
    heading->addWidget(title);
    m_count = widget::textLabel(QString(), 14, false,
                                widget::style::withOpacity(colors.onSurface, 0.65), inner);
    m_count->setObjectName(QStringLiteral("katalogCount"));
    heading->addWidget(m_count);
    heading->addStretch(1);
    widget::SButton::Options add;
    add.iconData = widget::Icons::add;
    add.height = 40;
    add.width = 170;
    QPointer<AbonelikPaketleriPage> self = this;
    add.onTab = [self] {
        if (self)
            core::fireAndForget(self->newPackage(), "package catalogue new package");
    };
    auto *button = new widget::SButton(Lang::txt(QStringLiteral("yeni_paket")), add, inner);
    button->setObjectName(QStringLiteral("katalogNewPackage"));
    m_newPackage = button;
    heading->addWidget(button);
    innerColumn->addLayout(heading);

    const auto header = [](const char *key, Qt::Alignment alignment) {
        return widget::TableCell{Lang::txt(QString::fromLatin1(key)), {}, alignment, {}};
    };
    const Qt::Alignment start = Qt::AlignLeading | Qt::AlignVCenter;
    const QList<widget::TableCell> headers{
        header("katalog_paket_adi", start),         header("katalog_kategori", start),
        header("paket_fiyat", Qt::AlignCenter),     header("katalog_paket_turu", Qt::AlignCenter),
        header("katalog_gun", Qt::AlignCenter),     header("katalog_seans", Qt::AlignCenter),
        header("katalog_satista", Qt::AlignCenter),
    };
    const AbonelikPaketleriNotifier *rows = m_notifier;
    m_table = new widget::ResponsiveTable(
        {widget::TableSize(0, 200), widget::TableSize(170), widget::TableSize(120),
         widget::TableSize(110), widget::TableSize(80), widget::TableSize(80),
         widget::TableSize(90)},
        headers, {},
        // Narrow windows: the seven columns still fit about 620 points.
        {widget::TableSize(150), widget::TableSize(110), widget::TableSize(95),
         widget::TableSize(85), widget::TableSize(50), widget::TableSize(55),
         widget::TableSize(65)},
        [rows](QWidget *context, const QVariant &item, int index) {
            return katalogRow(rows, context, item, index);
        },
        widget::ResponsiveTable::Options{.useScrool = true}, inner);
    m_table->setObjectName(QStringLiteral("katalogTable"));
    m_table->view()->setCursor(Qt::PointingHandCursor);
    connect(m_table->view(), &QAbstractItemView::clicked, this, [self](const QModelIndex &index) {
        if (!self)
            return;
        const int item = self->m_table->model()->itemIndex(index.row());
        if (item >= 0)
            core::fireAndForget(self->openRow(item), "package catalogue row");
    });
    innerColumn->addWidget(m_table, 1);
    m_pageBar = new report::ReportPageBar(
        [self](qint64 page) {
            if (self)
                core::fireAndForget(self->m_notifier->showPage(int(page)),
                                    "package catalogue page");
        },
        inner);
    m_pageBar->setObjectName(QStringLiteral("katalogPages"));
    m_pageBar->hide();
    innerColumn->addWidget(m_pageBar);

    m_empty = new QWidget(inner);
    m_empty->setObjectName(QStringLiteral("katalogEmpty"));
    auto *emptyColumn = new QVBoxLayout(m_empty);
    emptyColumn->setContentsMargins(16, 28, 16, 28);
    emptyColumn->addWidget(widget::iconLabel(QStringLiteral("inventory_2"),
                                             widget::style::withOpacity(colors.onSurface, 0.35), 64,
                                             m_empty));
    auto *emptyText =
        widget::textLabel(Lang::txt(QStringLiteral("tanimli_paket_bulunamadi")), 16, false,
                          widget::style::withOpacity(colors.onSurface, 0.7), m_empty);
    emptyText->setAlignment(Qt::AlignCenter);
    emptyText->setWordWrap(true);
    emptyColumn->addWidget(emptyText);
    innerColumn->addWidget(m_empty, 1);
    listColumn->addWidget(new widget::SContentPrimaryContainer(inner, {}, m_list), 1);
    m_stack->addWidget(m_list);

    m_error = new QWidget(m_stack);
    m_error->setObjectName(QStringLiteral("katalogError"));
    m_errorColumn = new QVBoxLayout(m_error);
    m_errorColumn->setContentsMargins(0, 0, 0, 0);
    m_stack->addWidget(m_error);

    connect(m_notifier, &core::ChangeNotifier::changed, this, &AbonelikPaketleriPage::rebuild);
    rebuild();
}

void AbonelikPaketleriPage::start()
{
    reload();
}

void AbonelikPaketleriPage::reload()
{
    core::fireAndForget(m_notifier->getPaketler(), "package catalogue load");
}

QWidget *AbonelikPaketleriPage::shownPanel() const
{
    return m_stack->currentWidget();
}

void AbonelikPaketleriPage::rebuild()
{
    if (m_notifier->isLoading()) {
        m_stack->setCurrentWidget(m_loading);
        return;
    }
    if (m_notifier->loadFailure()) {
        rebuildError();
        m_stack->setCurrentWidget(m_error);
        return;
    }
    QList<QVariant> items;
    for (const QJsonObject &row : m_notifier->paketler())
        items.append(QVariant::fromValue(row));
    m_table->setItems(items);
    const bool empty = items.isEmpty();
    m_table->setVisible(!empty);
    m_empty->setVisible(empty && m_notifier->totalCount() == 0);
    m_count->setText(QStringLiteral("(%1)").arg(m_notifier->totalCount()));
    const int pages = m_notifier->pageCount();
    m_pageBar->setPages(pages > 1 ? pages : 0, m_notifier->page());
    m_pageBar->setVisible(pages > 1);
    m_stack->setCurrentWidget(m_list);
}

void AbonelikPaketleriPage::rebuildError()
{
    widget::retireWidget(m_errorView);
    core::RestResult shown = *m_notifier->loadFailure();
    if (shown.message != QLatin1String("session_error"))
        shown.message = Lang::txt(QStringLiteral("paketler_listelenirken_hata")) +
                        QStringLiteral(": ") + shown.messageOr(QString());
    QPointer<AbonelikPaketleriPage> self = this;
    auto *retry = shell::retryButton([self] {
        if (self)
            self->reload();
    });
    retry->setObjectName(QStringLiteral("katalogRetry"));
    auto *view = new shell::ApiErrorWidget(shown, retry, m_error);
    m_errorColumn->addWidget(view);
    m_errorView = view;
    m_retry = retry;
}

QCoro::Task<> AbonelikPaketleriPage::newPackage()
{
    QPointer<AbonelikPaketleriPage> self = this;
    QPointer<PackageTypeDialog> dialog = new PackageTypeDialog(window());
    dialog->open();
    const int answer = co_await widget::dialogFinished(dialog.data());
    const QVariant value = dialog ? dialog->value() : QVariant();
    if (dialog)
        dialog->deleteLater();
    // Dismissed: nothing is opened.
    if (!self || answer != QDialog::Accepted || !value.isValid())
        co_return;
    PackageFormRequest request;
    request.isCreditable = value.toBool();
    request.onSaved = [self] {
        if (self)
            self->reload();
    };
    request.title = Lang::txt(QStringLiteral("yeni_paket"));
    const PackageFormOpener opener = m_opener;
    QCoro::Task<> opened = opener(this, std::move(request));
    co_await std::move(opened);
    if (self)
        self->reload();
}

PackageFormRequest AbonelikPaketleriPage::rowRequest(const QJsonObject &row)
{
    QPointer<AbonelikPaketleriPage> self = this;
    PackageFormRequest request;
    QJsonObject packet = row;
    packet.insert(QStringLiteral("objectId"), row.value(QLatin1String("objectId")).toString());
    request.packet = packet;
    request.isCreditable = row.value(QLatin1String("isCreditable")).toBool(false);
    request.onSaved = [self] {
        if (self)
            self->reload();
    };
    request.title = row.value(QLatin1String("name")).toString();
    return request;
}

QCoro::Task<> AbonelikPaketleriPage::openRow(int index)
{
    const QList<QJsonObject> &rows = m_notifier->paketler();
    if (index < 0 || index >= rows.size())
        co_return;
    PackageFormRequest request = rowRequest(rows.at(index));
    const PackageFormOpener opener = m_opener;
    QCoro::Task<> opened = opener(this, std::move(request));
    co_await std::move(opened);
}

QCoro::Task<> openPackageFormPage(QWidget *context, PackageFormRequest request)
{
    auto *form = new PaketOlusturPage(request.packet, request.isCreditable, request.onSaved);
    core::PageOptions options;
    options.title = request.title;
    QCoro::Task<QVariant> shown = core::Manager::openExtrenalPage(form, context, options);
    co_await std::move(shown);
}

QWidget *createAbonelikPaketleriPage(bool ownAppBar)
{
    auto *page = new AbonelikPaketleriPage(new AbonelikPaketleriNotifier, ownAppBar);
    page->start();
    return page;
}

} // namespace abonelik

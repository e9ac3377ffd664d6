#include "module/notification/view/page/okunmamis_bildirimler.h"

#include "core/app_context.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/notification/view/widget/unread_list.h"
#include "template/icon/material_icon.h"
#include "widget/dialog/dialog_finished.h"
#include "widget/display/busy_spinner.h"
#include "widget/display/divider.h"
#include "widget/style/style.h"

#include <QCoroSignal>
#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace notification {

namespace {

QList<QJsonObject> itemsOf(const core::RestResult &result)
{
    QList<QJsonObject> records;
    const QJsonArray items = result.result.toObject().value(QLatin1String("items")).toArray();
    records.reserve(items.size());
    for (const QJsonValue &item : items) {
        if (item.isObject())
            records.append(item.toObject());
    }
    return records;
}

int totalOf(const core::RestResult &result)
{
    const QJsonValue total = result.result.toObject().value(QLatin1String("totalCount"));
    if (total.isDouble())
        return int(total.toDouble());
    if (total.isString())
        return total.toString().toInt();
    return 0;
}

QLabel *iconLabel(const QString &name, const QColor &color, int size, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setPixmap(tmpl::MaterialIcon::pixmap(name, color, size, parent->devicePixelRatioF()));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

QLabel *centredText(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setFont(widget::style::font(14));
    return label;
}

QWidget *centredColumn(QWidget *parent, std::initializer_list<QWidget *> items)
{
    auto *page = new QWidget(parent);
    auto *layout = new QVBoxLayout(page);
    layout->addStretch();
    for (QWidget *item : items)
        layout->addWidget(item, 0, Qt::AlignHCenter);
    layout->addStretch();
    return page;
}

core::AccountNotifier &bell()
{
    return core::AppContext::instance().accountNotifier;
}

} // namespace

OkunmamisBildirimler::OkunmamisBildirimler(QWidget *parent, UnreadSources sources)
    : QWidget(parent)
    , m_sources(std::move(sources))
{
    setObjectName(QStringLiteral("okunmamisBildirimler"));
    setMinimumSize(320, 300);
    m_stack = new QStackedLayout(this);
    m_stack->setContentsMargins(0, 0, 0, 0);

    auto *spinner = new widget::BusySpinner(36, this);
    spinner->setObjectName(QStringLiteral("okunmamisYukleniyor"));
    m_loadingPage = centredColumn(this, {spinner});
    m_errorPage = buildError();
    m_emptyPage = buildEmpty();
    m_listPage = buildList();
    for (QWidget *page : {m_loadingPage, m_errorPage, m_emptyPage, m_listPage})
        m_stack->addWidget(page);
    refresh();
    reload();
}

OkunmamisBildirimler::~OkunmamisBildirimler()
{
    // Replies still on their way find the panel gone (their QPointer) and are dropped.
    m_generation.invalidate();
}

QWidget *OkunmamisBildirimler::buildError()
{
    auto *icon =
        iconLabel(QStringLiteral("error_outline"), widget::style::scheme().error, 48, this);
    m_errorLabel = centredText(QString(), this);
    m_errorLabel->setObjectName(QStringLiteral("okunmamisHata"));
    auto *retry = new QPushButton(QStringLiteral("Tekrar Dene"), this);
    retry->setObjectName(QStringLiteral("okunmamisTekrarDene"));
    retry->setIcon(tmpl::MaterialIcon::icon(QStringLiteral("refresh"), Qt::white, 18));
    retry->setCursor(Qt::PointingHandCursor);
    retry->setStyleSheet(
        QStringLiteral("QPushButton{background:%1;color:white;border:none;border-radius:8px;"
                       "padding:8px 16px;}")
            .arg(widget::style::scheme().primary.name()));
    connect(retry, &QPushButton::clicked, this, &OkunmamisBildirimler::reload);
    return centredColumn(this, {icon, m_errorLabel, retry});
}

QWidget *OkunmamisBildirimler::buildEmpty()
{
    const QColor grey = widget::style::withOpacity(widget::style::scheme().onSurface, 0.45);
    auto *icon = iconLabel(QStringLiteral("notifications_off"), grey, 56, this);
    auto *text = centredText(QStringLiteral("Okunmamış bildiriminiz yok"), this);
    text->setObjectName(QStringLiteral("okunmamisBos"));
    return centredColumn(this, {icon, text});
}

QWidget *OkunmamisBildirimler::buildList()
{
    auto *page = new QWidget(this);
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);

    m_model = new UnreadModel(this);
    m_list = new UnreadListView(page);
    m_delegate = new UnreadDelegate(m_sources.now, m_list);
    m_list->setItemDelegate(m_delegate);
    m_list->setUnreadDelegate(m_delegate);
    m_delegate->setView(m_list->viewport());
    m_list->setModel(m_model);
    column->addWidget(m_list, 1);
    connect(m_list, &UnreadListView::cardOpened, this, [this](int row) { markRead(row, true); });
    connect(m_list, &UnreadListView::cardSwiped, this, [this](int row) { markRead(row, false); });
    connect(m_list, &UnreadListView::pulledDown, this, &OkunmamisBildirimler::reload);
    connect(m_list->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &OkunmamisBildirimler::loadMoreIfDue);

    m_moreSpinner = new widget::BusySpinner(20, page);
    m_moreSpinner->setObjectName(QStringLiteral("okunmamisDahaYukleniyor"));
    column->addWidget(m_moreSpinner, 0, Qt::AlignHCenter);

    m_footer = new QWidget(page);
    auto *footer = new QVBoxLayout(m_footer);
    footer->setContentsMargins(0, 0, 0, 0);
    footer->addWidget(widget::divider(
        m_footer, widget::DividerLook()
                      .withColour(widget::style::withOpacity(widget::style::scheme().outline, 0.4))
                      .framedLine()));
    auto *row = new QHBoxLayout;
    m_footerLabel = new QLabel(m_footer);
    m_footerLabel->setObjectName(QStringLiteral("okunmamisToplam"));
    m_footerLabel->setFont(widget::style::font(13));
    m_footerLabel->setWordWrap(true);
    auto *all = new QPushButton(core::Lang::txt(QStringLiteral("listeyi_okundu_yap")), m_footer);
    all->setObjectName(QStringLiteral("listeyiOkunduYap"));
    all->setFlat(true);
    all->setFont(widget::style::font(13, 500));
    all->setCursor(Qt::PointingHandCursor);
    all->setStyleSheet(QStringLiteral("QPushButton{color:%1;border:none;padding:6px 8px;}")
                           .arg(widget::style::scheme().primary.name()));
    connect(all, &QPushButton::clicked, this,
            [this] { core::fireAndForget(markAllRead(), "mark every listed notification read"); });
    row->addWidget(m_footerLabel, 1);
    row->addWidget(all);
    footer->addLayout(row);
    column->addWidget(m_footer);
    return page;
}

OkunmamisBildirimler::View OkunmamisBildirimler::shownView() const
{
    if (m_loading)
        return View::loading;
    if (!m_error.isEmpty())
        return View::error;
    if (m_model->rowCount() == 0)
        return View::empty;
    return View::list;
}

QString OkunmamisBildirimler::footerText() const
{
    return QStringLiteral("Toplam ") + QString::number(m_total) +
           QStringLiteral(" okunmamış bildirim");
}

void OkunmamisBildirimler::refresh()
{
    switch (shownView()) {
    case View::loading:
        m_stack->setCurrentWidget(m_loadingPage);
        break;
    case View::error:
        m_errorLabel->setText(m_error);
        m_stack->setCurrentWidget(m_errorPage);
        break;
    case View::empty:
        m_stack->setCurrentWidget(m_emptyPage);
        break;
    case View::list:
        m_stack->setCurrentWidget(m_listPage);
        break;
    }
    m_moreSpinner->setVisible(m_loadingMore);
    m_footer->setVisible(m_total >= 1);
    m_footerLabel->setText(footerText());
}

QCoro::Task<core::RestResult> OkunmamisBildirimler::fetchPage(int skip)
{
    if (m_sources.page)
        return m_sources.page(skip);
    return m_api.getOkunmayanBildirimler(skip);
}

void OkunmamisBildirimler::reload()
{
    if (m_loading)
        return;
    core::fireAndForget(fullLoad(this), "unread notifications");
}

QCoro::Task<> OkunmamisBildirimler::fullLoad(QPointer<OkunmamisBildirimler> self)
{
    self->m_loading = true;
    self->m_error.clear();
    self->m_skip = 0;
    self->m_loadingMore = false;
    self->m_model->clear();
    // A page still on its way belongs to the list being replaced.
    const quint64 generation = self->m_generation.next();
    self->refresh();
    QString error;
    core::RestResult result;
    try {
        QCoro::Task<core::RestResult> page = self->fetchPage(0);
        result = co_await std::move(page);
    } catch (const std::exception &thrown) {
        error = QStringLiteral("Bir hata oluştu: ") + QString::fromUtf8(thrown.what());
    }
    if (!self || !self->m_generation.isCurrent(generation))
        co_return;
    if (error.isEmpty()) {
        self->m_total = totalOf(result);
        bell().setNewNotify(self->m_total);
        self->m_model->setRecords(itemsOf(result));
    } else {
        self->m_error = error;
    }
    self->m_loading = false;
    self->refresh();
    emit self->loadEnded();
}

void OkunmamisBildirimler::loadMoreIfDue()
{
    if (m_loading || m_loadingMore || !m_error.isEmpty() || m_model->rowCount() >= m_total)
        return;
    const QScrollBar *bar = m_list->verticalScrollBar();
    if (bar->maximum() <= 0 || bar->value() < 0.8 * bar->maximum())
        return;
    core::fireAndForget(loadMore(this), "further unread notifications");
}

QCoro::Task<> OkunmamisBildirimler::loadMore(QPointer<OkunmamisBildirimler> self)
{
    if (self->m_loadingMore)
        co_return;
    self->m_loadingMore = true;
    // The next page starts after the records still listed: those marked read here have left
    // the server's unread list, so counting them would skip as many unread ones.
    self->m_skip = self->m_model->rowCount();
    const quint64 generation = self->m_generation.next();
    self->refresh();
    bool failed = false;
    core::RestResult result;
    try {
        QCoro::Task<core::RestResult> page = self->fetchPage(self->m_skip);
        result = co_await std::move(page);
    } catch (const std::exception &) {
        // Silently: the next scroll past the threshold asks for the same page again.
        failed = true;
    }
    if (!self || !self->m_generation.isCurrent(generation))
        co_return;
    if (!failed)
        self->m_model->appendRecords(itemsOf(result));
    self->m_loadingMore = false;
    self->refresh();
    emit self->loadEnded();
}

void OkunmamisBildirimler::markRead(int row, bool openDetail)
{
    if (row < 0 || row >= m_model->rowCount())
        return;
    const QJsonObject record = m_model->record(row);
    const QString id = record.value(QLatin1String("objectId")).toString();
    std::function<QCoro::Task<core::RestResult>(QStringList)> call = m_sources.markRead;
    if (!call) {
        // Its own client: the call goes on (and the bell follows) if the dialog closes now.
        call = [](QStringList ids) {
            auto api = std::make_shared<NotificationApi>();
            return api->bildirimOkunduYap(std::move(ids));
        };
    }
    if (!openDetail)
        m_model->setPending(id, true);
    core::fireAndForget(markOne(this, id, std::move(call)), "mark a notification read");
    if (openDetail)
        this->openDetail(record);
}

QCoro::Task<>
OkunmamisBildirimler::markOne(QPointer<OkunmamisBildirimler> self, QString id,
                              std::function<QCoro::Task<core::RestResult>(QStringList)> call)
{
    bool ok = true;
    try {
        QCoro::Task<core::RestResult> marking = call(QStringList{id});
        co_await std::move(marking);
    } catch (const std::exception &) {
        // Printed by the client; the record stays listed and the counts stay.
        ok = false;
    }
    if (ok && core::AppContext::instance().currentAccount)
        bell().decreaseNotify();
    if (!self)
        co_return;
    if (ok) {
        if (self->m_model->removeId(id))
            self->m_total = std::max(0, self->m_total - 1);
    } else {
        // A swiped card comes back.
        self->m_model->setPending(id, false);
    }
    self->refresh();
    emit self->markEnded();
}

void OkunmamisBildirimler::openDetail(const QJsonObject &record)
{
    QDialog *dialog = createBildirimDetayDialog(record, window());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

QCoro::Task<> OkunmamisBildirimler::markAllRead()
{
    QPointer<OkunmamisBildirimler> self(this);
    QPointer<QDialog> question = new QDialog(window());
    question->setObjectName(QStringLiteral("tumunuOkunduDialog"));
    question->setWindowTitle(QStringLiteral("Tümünü Okundu İşaretle"));
    auto *layout = new QVBoxLayout(question);
    auto *title = new QLabel(QStringLiteral("Tümünü Okundu İşaretle"), question);
    title->setFont(widget::style::font(16, 600));
    layout->addWidget(title);
    layout->addWidget(
        new QLabel(QStringLiteral("Tüm bildirimler okundu olarak işaretlensin mi?"), question));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *no = new QPushButton(QStringLiteral("İptal"), question);
    no->setObjectName(QStringLiteral("tumunuOkunduIptal"));
    auto *yes = new QPushButton(QStringLiteral("Evet"), question);
    yes->setObjectName(QStringLiteral("tumunuOkunduEvet"));
    connect(no, &QPushButton::clicked, question, &QDialog::reject);
    connect(yes, &QPushButton::clicked, question, &QDialog::accept);
    buttons->addWidget(no);
    buttons->addWidget(yes);
    layout->addLayout(buttons);
    question->open();
    const int answer = co_await widget::dialogFinished(question.data());
    if (question)
        question->deleteLater();
    if (answer != QDialog::Accepted || !self)
        co_return;

    // Only what is listed: unread notifications beyond the loaded pages stay unread.
    const QStringList ids = self->m_model->ids();
    self->m_loading = true;
    self->m_generation.invalidate();
    self->m_loadingMore = false;
    self->refresh();
    bool ok = true;
    try {
        QCoro::Task<core::RestResult> marking = self->m_sources.markRead
                                                    ? self->m_sources.markRead(ids)
                                                    : self->m_api.bildirimOkunduYap(ids);
        co_await std::move(marking);
    } catch (const std::exception &) {
        ok = false;
    }
    if (!self)
        co_return;
    if (ok)
        self->m_model->clear();
    self->m_loading = false;
    // The reload shows what is still unread and sets the bell to the new total.
    self->reload();
}

QDialog *createBildirimDetayDialog(const QJsonObject &record, QWidget *parent)
{
    auto *dialog = new QDialog(parent);
    dialog->setObjectName(QStringLiteral("bildirimDetayDialog"));
    const QString title = cardTitle(record);
    dialog->setWindowTitle(title);
    dialog->resize(420, 320);
    auto *layout = new QVBoxLayout(dialog);
    auto *heading = new QLabel(title, dialog);
    heading->setObjectName(QStringLiteral("bildirimDetayBaslik"));
    heading->setFont(widget::style::font(17, 600));
    heading->setWordWrap(true);
    layout->addWidget(heading);

    auto *scroll = new QScrollArea(dialog);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *content = new QWidget(scroll);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    const QJsonValue message = record.value(QLatin1String("message"));
    auto *text = new QLabel(message.isString() ? message.toString() : QString(), content);
    text->setObjectName(QStringLiteral("bildirimDetayMesaj"));
    text->setWordWrap(true);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    text->setFont(widget::style::font(14));
    column->addWidget(text);
    column->addWidget(widget::divider(
        content, widget::DividerLook()
                     .withColour(widget::style::withOpacity(widget::style::scheme().outline, 0.4))
                     .framedLine()));
    auto *date = new QLabel(QStringLiteral("Tarih: ") + fullDate(createdAtOf(record)), content);
    date->setObjectName(QStringLiteral("bildirimDetayTarih"));
    column->addWidget(date);
    const QJsonValue type = record.value(QLatin1String("type"));
    if (type.isString() && !type.toString().isEmpty()) {
        auto *kind = new QLabel(QStringLiteral("Tür: ") + type.toString(), content);
        kind->setObjectName(QStringLiteral("bildirimDetayTur"));
        column->addWidget(kind);
    }
    column->addStretch();
    scroll->setWidget(content);
    layout->addWidget(scroll, 1);

    auto *close = new QPushButton(QStringLiteral("Kapat"), dialog);
    close->setObjectName(QStringLiteral("bildirimDetayKapat"));
    close->setStyleSheet(
        QStringLiteral("QPushButton{background:%1;color:white;border:none;border-radius:8px;"
                       "padding:8px 20px;}")
            .arg(widget::style::scheme().primary.name()));
    QObject::connect(close, &QPushButton::clicked, dialog, &QDialog::accept);
    layout->addWidget(close, 0, Qt::AlignRight);
    return dialog;
}

QWidget *createOkunmamisBildirimler(QWidget *parent, UnreadSources sources)
{
    return new OkunmamisBildirimler(parent, std::move(sources));
}

} // namespace notification

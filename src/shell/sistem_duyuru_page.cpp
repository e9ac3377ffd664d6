/*
 * Shows unread announcements one at a time until none is left. load() fetches the list and keeps
 * its first record and its length; confirm() reports that record as read and loads again, so the
 * next one moves up. An empty list restarts the app start, which is the way forward from this
 * page. Drawing is kept apart from this: the coroutines and click handlers change the members,
 * then rebuild() replaces the whole body from them. The coroutines hold the page through a
 * QPointer and test it after waiting, since it may be gone by then.
 */
#include "shell/sistem_duyuru_page.h"

#include "core/app_context.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/model/rest_result.h"
#include "core/session/account_model.h"
#include "media/media_entry.h"
#include "shell/api_error_widget.h"
#include "shell/app_root.h"
#include "shell/signin_common.h"
#include "shell/sistem_api.h"
#include "widget/button/s_button.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/display/busy_bar.h"
#include "widget/display/network_image.h"

#include <QDialog>
#include <QJsonArray>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QUrlQuery>
#include <QVBoxLayout>

namespace shell {

using core::Lang;

namespace {

const QString kDefaultTitle = QStringLiteral("Sistem Duyuruları");

// The fallback covers a missing key and a value that is not a string, such as a number. A string
// that is present but empty comes back empty, so callers that need visible text test for that
// themselves.
QString textAt(const QJsonObject &map, const char *key, const QString &fallback = {})
{
    const QJsonValue value = map.value(QLatin1String(key));
    return value.isString() ? value.toString() : fallback;
}

QLabel *htmlLabel(const QString &html, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setTextFormat(Qt::RichText);
    label->setWordWrap(true);
    // Links inside announcements go through the launcher's scheme check, never straight out.
    label->setOpenExternalLinks(false);
    label->setTextInteractionFlags(Qt::TextBrowserInteraction);
    // QLabel emits linkActivated only while openExternalLinks is off, so this handler depends on
    // the setting above.
    QObject::connect(label, &QLabel::linkActivated, label,
                     [](const QString &link) { widget::UrlLauncher::open(QUrl(link)); });
    label->setStyleSheet(QStringLiteral("font-size: 15px; color: rgba(0,0,0,0.8);"));
    label->setText(html);
    return label;
}

// QUrl lowers the scheme while parsing, so "HTTPS" passes too. An address without a scheme, such
// as "example/page", has an empty one and is refused.
bool isWebAddress(const QUrl &url)
{
    return url.isValid() &&
           (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
}

} // namespace

SistemDuyuruPage::SistemDuyuruPage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("sistemDuyuruPage"));
    QVBoxLayout *outer = flushColumn(this);
    QWidget *bar = wizardAppBar(
        kDefaultTitle,
        [] {
            // Closing gives up the signed-in account before the restart; the restart in load()
            // after an empty list keeps it.
            core::AppContext::instance().currentAccount.reset();
            restartAtAppStart();
        },
        this);
    // rebuild() writes to the title and the pill without testing them, so both have to be set
    // before its first call below.
    m_title = bar->findChild<QLabel *>(QStringLiteral("appBarTitle"));
    m_pill = new QLabel(bar);
    m_pill->setObjectName(QStringLiteral("countPill"));
    m_pill->setStyleSheet(QStringLiteral("background: white; color: %1; border-radius: 10px;"
                                         " padding: 2px 10px; font-weight: 600;")
                              .arg(signinPrimary().name()));
    m_pill->hide();
    bar->layout()->addWidget(m_pill);
    outer->addWidget(bar);
    rebuild();
    core::fireAndForget(load(QPointer(this)), "announcements");
}

QString SistemDuyuruPage::shownTitle() const
{
    return m_title ? m_title->text() : QString();
}

// The order matters: "a\r\nb" first becomes "a\nb" and then "a<br>b". With the second step alone a
// stray "\r" would stay in the text. A lone "\r" is left as it is.
QString SistemDuyuruPage::htmlText(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QStringLiteral("\n"), QStringLiteral("<br>"));
    return text;
}

// Appends the tenant as "ac" and the account as "ui". Values already there under these names are
// removed first, so each appears once: "?ac=1&b=2" becomes "?b=2&ac=…&ui=…". An empty or
// unparsable address comes back unchanged.
QString SistemDuyuruPage::buildUrl(const QString &url)
{
    if (url.isEmpty())
        return url;
    QUrl address(url, QUrl::StrictMode);
    if (!address.isValid())
        return url;
    QUrlQuery query(address);
    query.removeAllQueryItems(QStringLiteral("ac"));
    query.removeAllQueryItems(QStringLiteral("ui"));
    query.addQueryItem(QStringLiteral("ac"), core::AppContext::instance().wsTenantId);
    query.addQueryItem(QStringLiteral("ui"), core::AccountService::getId());
    address.setQuery(query);
    return address.toString();
}

// Draws the page from the members; call it after changing any of them. Loading wins over a failed
// load, which wins over an announcement, because m_current keeps the old record while a new list
// is fetched. With none of the three the body stays empty.
void SistemDuyuruPage::rebuild()
{
    const QString title =
        m_current && !m_loading ? textAt(*m_current, "title", kDefaultTitle) : kDefaultTitle;
    // Catches a title that is present but empty, which textAt() passes through.
    m_title->setText(title.isEmpty() ? kDefaultTitle : title);
    m_pill->setText(QStringLiteral("%1 duyuru").arg(m_unreadCount));
    // The count includes the announcement on screen, so the pill appears from two upwards: 1 shows
    // nothing, 3 shows "3 duyuru".
    m_pill->setVisible(m_unreadCount > 1 && !m_loading);

    QVBoxLayout *column = replaceWizardBody(this, &m_body, QStringLiteral("#F5F3F8"));
    QWidget *content = column->parentWidget();
    column->addStretch(1);
    if (m_loading) {
        QProgressBar *progress = widget::busyBar(QString(), content, widget::kNativeBusyBar);
        progress->setMaximumWidth(200);
        column->addWidget(progress, 0, Qt::AlignHCenter);
    } else if (m_loadFailed) {
        // A failed load is shown as one, with a way to try again.
        QPointer<SistemDuyuruPage> self(this);
        widget::SButton *retry = retryButton([self] {
            if (self)
                self->reload();
        });
        retry->setObjectName(QStringLiteral("retryButton"));
        auto *failure = new ApiErrorWidget(
            core::RestResult::failure(Lang::txt(QStringLiteral("duyurular_yuklenemedi"))), retry,
            content);
        failure->messageLabel()->setObjectName(QStringLiteral("loadError"));
        column->addWidget(failure);
    } else if (m_current) {
        QWidget *body = buildBody(*m_current);
        body->setMaximumWidth(560);
        addCentred(column, body);
    }
    column->addStretch(1);
    emit rebuilt();
}

// The card is created without a parent; the layout the caller adds it to takes it over. Parts the
// announcement lacks are left out, while the line and the confirm button are always there.
QWidget *SistemDuyuruPage::buildBody(const QJsonObject &announcement)
{
    auto *card = new QFrame;
    card->setObjectName(QStringLiteral("announcementCard"));
    card->setMinimumWidth(420);
    card->setStyleSheet(QStringLiteral("QFrame#announcementCard { background: white;"
                                       " border-radius: 14px; border: 1px solid #E4E1EA; }"));
    useLightCardPalette(card);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(24, 20, 24, 20);
    // A missing or mistyped "parametreler" turns into an empty object, so the gallery and the HTML
    // part drop out without further checks.
    const QJsonObject params = announcement.value(QLatin1String("parametreler")).toObject();
    const QJsonArray gallery = params.value(QLatin1String("gallery")).toArray();
    if (!gallery.isEmpty())
        column->addWidget(buildGallery(gallery));
    const QString description = textAt(announcement, "description");
    if (!description.isEmpty()) {
        QLabel *label = htmlLabel(htmlText(description), card);
        label->setObjectName(QStringLiteral("description"));
        column->addWidget(label);
    }
    const QString html = textAt(params, "htmlcontent");
    if (!html.isEmpty()) {
        QLabel *label = htmlLabel(htmlText(html), card);
        label->setObjectName(QStringLiteral("htmlContent"));
        column->addWidget(label);
    }
    auto *line = new QFrame(card);
    line->setFrameShape(QFrame::HLine);
    line->setStyleSheet(QStringLiteral("color: #EEE;"));
    column->addWidget(line);
    auto *button =
        wizardButton(m_confirming ? QStringLiteral("Lütfen bekleyin...")
                                  : QStringLiteral("✔  ") + textAt(announcement, "buttonLabel",
                                                                   QStringLiteral("Anladım")),
                     QStringLiteral("confirmButton"), card);
    // While a confirmation runs the button shows the waiting text and is disabled; confirm() tests
    // the same flag again.
    button->setEnabled(!m_confirming);
    connect(button, &QPushButton::clicked, this, &SistemDuyuruPage::confirm);
    column->addWidget(button);
    return card;
}

QWidget *SistemDuyuruPage::buildGallery(const QJsonArray &gallery)
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    // Keeps the index inside the list: 4 in a gallery of 3 items gives 2. The gallery must not be
    // empty, as the upper bound would then be -1, below the lower one; buildBody() calls this only
    // with items.
    const int selected = std::clamp(m_selectedIndex, 0, int(gallery.size()) - 1);
    const QJsonObject item = gallery.at(selected).toObject();
    const QString type = textAt(item, "type", QStringLiteral("image"));
    const QString url = textAt(item, "url");
    const QString html = textAt(item, "html");
    const QString link = textAt(item, "link");
    QWidget *media = nullptr;
    if (type == QLatin1String("image") && !url.isEmpty()) {
        // Pictures are fetched without the session headers: other sites never see them.
        media = new widget::NetworkImage(url, tmpl::ImageFit::Cover, box);
    } else if (type == QLatin1String("video") && !url.isEmpty()) {
        media = ::media::createVideoPlayer(url, true, false, box);
    } else {
        // Stands in for pages, for unknown types and for a picture or video without an address.
        auto *placeholder = new QLabel(type == QLatin1String("video")    ? QStringLiteral("▶")
                                       : type == QLatin1String("iframe") ? QStringLiteral("🌐")
                                                                         : QStringLiteral("🖼"),
                                       box);
        placeholder->setAlignment(Qt::AlignCenter);
        placeholder->setStyleSheet(QStringLiteral("background: #EEE; font-size: 40px;"));
        media = placeholder;
    }
    media->setObjectName(QStringLiteral("galleryMedia"));
    media->setFixedHeight(250);
    column->addWidget(media);
    if (gallery.size() > 1) {
        auto *strip = new QHBoxLayout;
        strip->setSpacing(8);
        for (int i = 0; i < gallery.size(); ++i) {
            const QJsonObject thumb = gallery.at(i).toObject();
            const QString thumbType = textAt(thumb, "type", QStringLiteral("image"));
            auto *button =
                new QPushButton(thumbType == QLatin1String("video")    ? QStringLiteral("▶")
                                : thumbType == QLatin1String("iframe") ? QStringLiteral("🌐")
                                                                       : QStringLiteral("🖼"),
                                box);
            button->setObjectName(QStringLiteral("thumb_%1").arg(i));
            button->setFixedSize(80, 56);
            button->setStyleSheet(
                i == selected ? QStringLiteral("border: 2px solid %1; background: #F1EAF9;")
                                    .arg(signinPrimary().name())
                              : QStringLiteral("border: 1px solid #DDD; background: white;"));
            // The index is captured by value, so each thumbnail keeps its own. The new selection
            // shows only through the rebuild, which creates the strip and the large item again.
            connect(button, &QPushButton::clicked, this, [this, i] {
                m_selectedIndex = i;
                rebuild();
            });
            strip->addWidget(button);
        }
        strip->addStretch(1);
        column->addLayout(strip);
    }
    // The label follows the order in which the click acts: page first, then HTML, then link. An
    // item with both HTML and a link reads "İçeriği Görüntüle", and handleItemTap() shows the
    // HTML. Change the two together.
    if (type == QLatin1String("iframe") || !html.isEmpty() || !link.isEmpty()) {
        const QString label = type == QLatin1String("iframe") ? QStringLiteral("🌐  Sayfayı Aç")
                              : !html.isEmpty() ? QStringLiteral("📄  İçeriği Görüntüle")
                                                : QStringLiteral("↗  Bağlantıya Git");
        auto *action = new QPushButton(label, box);
        action->setObjectName(QStringLiteral("itemAction"));
        action->setFixedHeight(44);
        connect(action, &QPushButton::clicked, this, [this, type, url, html, link] {
            if (type == QLatin1String("iframe")) {
                // No page is embedded here: the address, with the club and user, opens outside.
                widget::UrlLauncher::open(QUrl(buildUrl(url)));
                return;
            }
            handleItemTap(html, link);
        });
        column->addWidget(action);
    }
    return box;
}

// HTML wins over the link and is shown as received, without the line-break step of htmlText(). A
// link that is empty or not http or https does nothing, with no message.
void SistemDuyuruPage::handleItemTap(const QString &html, const QString &link)
{
    if (!html.isEmpty()) {
        auto *dialog = new QDialog(window());
        dialog->setObjectName(QStringLiteral("itemHtmlDialog"));
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        auto *column = new QVBoxLayout(dialog);
        auto *scroll = new QScrollArea(dialog);
        scroll->setWidgetResizable(true);
        scroll->setWidget(htmlLabel(html, scroll));
        column->addWidget(scroll);
        dialog->resize(520, 400);
        // open() returns at once and leaves the dialog on screen, so it has to live on the heap
        // and delete itself when closed.
        dialog->open();
        return;
    }
    const QUrl url(link, QUrl::StrictMode);
    if (!link.isEmpty() && isWebAddress(url))
        widget::UrlLauncher::open(url);
}

void SistemDuyuruPage::reload()
{
    core::fireAndForget(load(QPointer(this)), "announcements");
}

// Static and given a QPointer because the page can be destroyed while the request runs; touching
// members after the wait is allowed only once `self` has been tested again.
QCoro::Task<> SistemDuyuruPage::load(QPointer<SistemDuyuruPage> self)
{
    if (!self)
        co_return;
    self->m_loading = true;
    self->m_loadFailed = false;
    self->rebuild();
    SistemApi api;
    // Stays empty when the call throws, so an exception and an unsuccessful answer end in the same
    // failed state with its retry button.
    std::optional<core::RestResult> result;
    try {
        result = co_await api.okunmayanDuyuruAl();
    } catch (const std::exception &) {
        result.reset();
    }
    if (!self)
        co_return;
    self->m_loading = false;
    if (!result || !result->success) {
        self->m_loadFailed = true;
        self->rebuild();
        co_return;
    }
    const QJsonArray records = result->results;
    // Nothing unread is left, so the start sequence runs again with the account still in place.
    if (records.isEmpty()) {
        restartAtAppStart();
        co_return;
    }
    // Only the first record is kept, the others just count. The picture index belongs to the
    // previous announcement and goes back to 0.
    self->m_current = records.first().toObject();
    self->m_unreadCount = int(records.size());
    self->m_selectedIndex = 0;
    self->rebuild();
}

// Refuses a second click while one confirmation runs, and makes sure that m_current holds a
// record, which confirmTask() reads without a test.
void SistemDuyuruPage::confirm()
{
    if (m_confirming || !m_current || m_loading)
        return;
    core::fireAndForget(confirmTask(QPointer(this)), "announcement read");
}

// Needs no test of `self` at the top: a QCoro task runs at once up to its first wait, and
// confirm() starts it from the living page.
QCoro::Task<> SistemDuyuruPage::confirmTask(QPointer<SistemDuyuruPage> self)
{
    self->m_confirming = true;
    self->rebuild();
    const QString id = textAt(*self->m_current, "objectId");
    SistemApi api;
    try {
        // The answer is not looked at, so a refused request goes on to the reload just as a thrown
        // one does.
        co_await api.duyuruOkundu(id);
    } catch (const std::exception &) {
        // Not reported: the list comes again and the announcement, still unread, with it.
    }
    if (!self)
        co_return;
    // load() does not touch this flag, so it is cleared first; otherwise the next announcement
    // would come up with its button disabled. load() switches to the loading view before it waits,
    // so the old button does not become clickable in between.
    self->m_confirming = false;
    co_await load(self);
}

} // namespace shell

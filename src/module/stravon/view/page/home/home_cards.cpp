#include "module/stravon/view/page/home/home_cards.h"

#include "core/app_context.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/session/account_model.h"
#include "module/brinvale/public/home_button_grid.h"
#include "module/stravon/notifier/stravon_home_notifier.h"
#include "page/manager.h"
#include "shell/api_error_widget.h"
#include "shell/app_root.h"
#include "template/icon/material_icon.h"
#include "template/template.h"
#include "template/theme/theme_access.h"
#include "widget/button/s_button.h"
#include "widget/container/containers.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/display/display_components.h"
#include "widget/display/divider.h"
#include "widget/display/page_parts.h"
#include "widget/style/style.h"

#include <QAbstractTextDocumentLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QTextDocument>
#include <QVBoxLayout>

namespace stravon::home {

namespace {

using core::Lang;

constexpr int kRowAvatar = 40;
constexpr int kCardGap = 10;

QString recordText(const core::ServerRecord &record, const char *key)
{
    return record.get(QLatin1String(key)).toString();
}

QCoro::Task<> openMemberProfile(QPointer<QWidget> context, QString objectId, QString title)
{
    if (!context || objectId.isEmpty())
        co_return;
    QCoro::Task<QVariant> opened =
        core::Manager::openProfilePage(context.data(), std::move(objectId), std::move(title));
    co_await std::move(opened);
}

// A row that reacts to a click anywhere on it.
class TapRow final : public QWidget
{
public:
    explicit TapRow(QWidget *parent)
        : QWidget(parent)
    {
        setCursor(Qt::PointingHandCursor);
        setAttribute(Qt::WA_Hover);
    }

    void setOnTap(std::function<void()> onTap) { m_onTap = std::move(onTap); }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
            m_onTap)
            m_onTap();
        QWidget::mouseReleaseEvent(event);
    }

private:
    std::function<void()> m_onTap;
};

QWidget *agePill(int age, QWidget *parent)
{
    const QColor accent = widget::SAvatar::accentColor(true);
    auto *pill = new QLabel(QString::number(age), parent);
    pill->setObjectName(QStringLiteral("homeAgePill"));
    pill->setAlignment(Qt::AlignCenter);
    pill->setFont(widget::style::font(12, 700));
    pill->setMinimumWidth(32);
    pill->setStyleSheet(QStringLiteral("QLabel{color:%1;background:%2;border-radius:10px;"
                                       "padding:2px 8px;}")
                            .arg(widget::cssColor(accent),
                                 widget::cssColor(widget::style::withOpacity(accent, 0.15))));
    return pill;
}

QWidget *todayRow(const core::ServerRecord &record, TodayList kind, const QDate &today,
                  QWidget *parent)
{
    const QString name = recordText(record, "uname");
    const QString id =
        kind == TodayList::birthdays ? record.objectId() : recordText(record, "userId");
    auto *row = new TapRow(parent);
    row->setObjectName(QStringLiteral("homeTodayRow"));
    QPointer<QWidget> guard(row);
    row->setOnTap([guard, id, name] {
        core::fireAndForget(openMemberProfile(guard, id, name), "home member profile");
    });
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(4, 6, 4, 6);
    layout->setSpacing(kCardGap);
    const QVariantMap avatar{{QStringLiteral("avatarUrl"), recordText(record, "avatar")},
                             {QStringLiteral("uname"), name}};
    layout->addWidget(new widget::SAvatarItem(avatar, kRowAvatar, kRowAvatar, row));

    auto *texts = new QVBoxLayout;
    texts->setSpacing(1);
    const QColor text = widget::style::scheme().onSurface;
    // Names are Latin text in every language: they keep to the start of the line.
    const auto line = [row, texts](const QString &value, int size, bool bold, const QColor &color) {
        auto *label = widget::textLabel(value, size, bold, color, row);
        label->setAlignment(widget::lineStart() | Qt::AlignVCenter);
        texts->addWidget(label);
        return label;
    };
    line(name, 14, true, text)->setObjectName(QStringLiteral("homeTodayName"));
    if (kind == TodayList::endings) {
        line(recordText(record, "packName"), 12, false, widget::style::withOpacity(text, 0.75));
        line(recordText(record, "branchName"), 11, false, widget::style::withOpacity(text, 0.6));
    } else {
        line(recordText(record, "branchName"), 12, false, widget::style::withOpacity(text, 0.75));
    }
    layout->addLayout(texts, 1);
    if (kind == TodayList::birthdays) {
        if (const std::optional<int> age = memberAge(record.get(QStringLiteral("birthday")), today))
            layout->addWidget(agePill(*age, row));
    }
    return row;
}

QWidget *titledCard(const QString &objectName, const QString &icon, const QString &titleKey,
                    QWidget *body, QWidget *parent)
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(cardHeading(icon, titleKey, content));
    column->addWidget(body);
    auto *card = new widget::SContentPrimaryContainer(content, {}, parent);
    card->setObjectName(objectName);
    return card;
}

QCoro::Task<core::RestResult> storeHomePageChoice(bool oldHomePage)
{
    brinvale::UserApi api;
    QCoro::Task<core::RestResult> sent = api.setOldHomePage(oldHomePage);
    co_return co_await std::move(sent);
}

} // namespace

std::optional<int> memberAge(const QJsonValue &birthday, const QDate &today)
{
    std::optional<QDateTime> read;
    try {
        read = tmpl::Template::toDate(birthday);
    } catch (const std::exception &) {
        // A birthday the server wrote in no known form has no age; the row still shows.
        return std::nullopt;
    }
    if (!read || !read->isValid() || !today.isValid())
        return std::nullopt;
    const QDate born = read->date();
    int age = today.year() - born.year();
    if (today.month() < born.month() || (today.month() == born.month() && today.day() < born.day()))
        --age;
    return age;
}

QWidget *cardHeading(const QString &icon, const QString &titleKey, QWidget *parent)
{
    auto *heading = new QWidget(parent);
    auto *column = new QVBoxLayout(heading);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    auto *line = new QHBoxLayout;
    line->setSpacing(8);
    // The cards stay while the mode switches: their headings take the theme's colours again.
    line->addWidget(widget::themedIconLabel(
        icon,
        [] {
            const widget::SchemeColors now = widget::style::scheme();
            return tmpl::legibleOn(now.primary, now.surface);
        },
        20, heading));
    auto *title = widget::themedTextLabel(
        Lang::txt(titleKey), 15, true, [] { return widget::style::scheme().onSurface; }, heading);
    title->setObjectName(QStringLiteral("homeCardTitle"));
    title->setWordWrap(true);
    line->addWidget(title, 1);
    column->addLayout(line);
    column->addWidget(
        widget::divider(heading, widget::DividerLook().withColour(widget::style::withOpacity(
                                     widget::style::scheme().outline, 0.3))));
    return heading;
}

QWidget *todayRows(const QList<core::ServerRecord> &records, TodayList kind,
                   const QString &emptyKey, const QDate &today, QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (records.isEmpty()) {
        auto *empty = widget::textLabel(
            Lang::txt(emptyKey), 13, false,
            widget::style::withOpacity(widget::style::scheme().onSurface, 0.7), box);
        empty->setObjectName(QStringLiteral("homeTodayEmpty"));
        empty->setWordWrap(true);
        column->addWidget(empty);
        return box;
    }
    for (qsizetype i = 0; i < records.size(); ++i) {
        if (i > 0)
            column->addWidget(
                widget::divider(box, widget::DividerLook().withColour(widget::style::withOpacity(
                                         widget::style::scheme().outline, 0.3))));
        column->addWidget(todayRow(records.at(i), kind, today, box));
    }
    return box;
}

QWidget *birthdaysCard(const StravonHomeNotifier &notifier, QWidget *parent)
{
    return titledCard(QStringLiteral("homeBirthdaysCard"), QStringLiteral("cake"),
                      QStringLiteral("bugun_dogum_gunleri"),
                      todayRows(notifier.bugunDogumGunleri(), TodayList::birthdays,
                                QStringLiteral("bugun_dogun_gunu_bulunamadi"),
                                QDate::currentDate()),
                      parent);
}

QWidget *endingCard(const StravonHomeNotifier &notifier, QWidget *parent)
{
    return titledCard(QStringLiteral("homeEndingCard"), QStringLiteral("info"),
                      QStringLiteral("bugun_bitecek_uyelikler"),
                      todayRows(notifier.bugunPaketiBitecekKisiler(), TodayList::endings,
                                QStringLiteral("paketi_bitecek_kisi_bulunmuyor"),
                                QDate::currentDate()),
                      parent);
}

QWidget *accountCard(const std::optional<QString> &html, QWidget *parent)
{
    const core::AppContext &app = core::AppContext::instance();
    QString accountName;
    QString accountNo;
    QString nameSurname;
    if (app.currentAccount) {
        accountName = app.currentAccount->accountName.value_or(QString());
        accountNo = app.currentAccount->accountNo;
        nameSurname = app.currentAccount->get(QStringLiteral("nameSurname")).toString();
    }
    const std::pair<const char *, QString> pairs[] = {
        {"tesis_adi", accountName},
        {"tesis_kodu", accountNo},
        {"ad_soyad", nameSurname},
        {"kullanici_adi", core::AccountService::getUsername()},
    };
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    const QColor color = widget::style::scheme().onSurface;
    for (const auto &[key, value] : pairs) {
        auto *line = new QHBoxLayout;
        line->setSpacing(6);
        line->addWidget(widget::textLabel(Lang::txt(QString::fromLatin1(key)) + QLatin1Char(':'),
                                          13, true, color, body));
        auto *valueLabel = widget::textLabel(value, 13, false, color, body);
        valueLabel->setObjectName(QStringLiteral("homeAccount_") + QString::fromLatin1(key));
        valueLabel->setWordWrap(true);
        valueLabel->setAlignment(widget::lineStart() | Qt::AlignVCenter);
        line->addWidget(valueLabel, 1);
        column->addLayout(line);
    }
    if (html)
        column->addWidget(new AccountHtmlView(*html, body));
    return titledCard(QStringLiteral("homeAccountCard"), QStringLiteral("factory"),
                      QStringLiteral("hesap_bilgileri"), body, parent);
}

QWidget *figuresFailureCard(StravonHomeNotifier &notifier, QWidget *parent)
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    QPointer<StravonHomeNotifier> guard(&notifier);
    auto *retry = shell::retryButton(
        [guard] {
            if (guard)
                guard->startLoad();
        },
        content);
    retry->setObjectName(QStringLiteral("homeFiguresRetry"));
    column->addWidget(new shell::ApiErrorWidget(notifier.failure(), retry, content));
    auto *card = new widget::SContentPrimaryContainer(content, {}, parent);
    card->setObjectName(QStringLiteral("homeFiguresFailure"));
    return card;
}

// ---- account text ---------------------------------------------------------------------------

AccountHtmlView::AccountHtmlView(const QString &html, QWidget *parent)
    : QTextBrowser(parent)
{
    setObjectName(QStringLiteral("homeAccountHtml"));
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    viewport()->setAutoFillBackground(false);
    // Nothing behind the text: the viewport does not fill, and no frame or scroll bar shows.
    QPalette clear = palette();
    clear.setBrush(QPalette::Base, Qt::transparent);
    setPalette(clear);
    setFont(widget::style::font(13));
    document()->setDefaultFont(font());
    document()->setDocumentMargin(0);
    document()->setDefaultStyleSheet(QStringLiteral(
        "body{margin:0;padding:0;} p{margin:0;} a{color:#00008b;text-decoration:underline;} "
        "b{font-weight:bold;}"));
    setHtml(html);
    connect(this, &QTextBrowser::anchorClicked, this,
            [](const QUrl &url) { widget::UrlLauncher::open(url); });
}

QVariant AccountHtmlView::loadResource(int, const QUrl &)
{
    // The text comes from the server: nothing it names is fetched, from the disk or elsewhere.
    return {};
}

int AccountHtmlView::heightForWidth(int width) const
{
    const QTextDocument *shown = document();
    if (shown->revision() != m_measuredRevision || shown->defaultFont() != m_measuredFont) {
        m_measured.clear();
        m_measure.reset();
        m_measuredRevision = shown->revision();
        m_measuredFont = shown->defaultFont();
    }
    if (const auto found = m_measured.constFind(width); found != m_measured.constEnd())
        return found.value();
    qreal height = 0;
    if (shown->textWidth() == width) {
        // The view lays its own text out at its width: that layout is the answer.
        height = shown->size().height();
    } else {
        if (!m_measure)
            m_measure.reset(shown->clone());
        m_measure->setTextWidth(width);
        height = m_measure->size().height();
    }
    const int rounded = int(std::ceil(height));
    m_measured.insert(width, rounded);
    return rounded;
}

QSize AccountHtmlView::sizeHint() const
{
    const int width = std::max(this->width(), 200);
    return {width, heightForWidth(width)};
}

void AccountHtmlView::resizeEvent(QResizeEvent *event)
{
    QTextBrowser::resizeEvent(event);
    const int height = heightForWidth(viewport()->width());
    if (height != minimumHeight()) {
        setMinimumHeight(height);
        setMaximumHeight(height);
    }
}

// ---- counter tile ---------------------------------------------------------------------------

StatCounter::StatCounter(const QString &icon, const QString &label, int count, const QColor &accent,
                         std::function<void()> onTap, QWidget *parent)
    : QWidget(parent)
    , m_icon(icon)
    , m_label(label)
    , m_count(count)
    , m_accent(accent)
    , m_onTap(std::move(onTap))
{
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(52);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(label);
    setToolTip(label);
}

QSize StatCounter::sizeHint() const
{
    return {220, 52};
}

void StatCounter::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(box, 10, 10);
    painter.fillPath(shape, widget::style::withOpacity(m_accent, 0.12));

    const auto mirrored = [this, rtl](QRect r) {
        return rtl ? QRect(width() - r.right() - 1, r.top(), r.width(), r.height()) : r;
    };
    const QRect badge = mirrored(QRect(10, (height() - 32) / 2, 32, 32));
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_accent);
    painter.drawEllipse(badge);
    painter.drawPixmap(badge.adjusted(6, 6, -6, -6),
                       tmpl::MaterialIcon::pixmap(m_icon, Qt::white, 20, devicePixelRatioF()));

    const QString countText = QString::number(m_count);
    const QFont countFont = widget::style::font(14, 700);
    const int pillWidth = std::max(36, QFontMetrics(countFont).horizontalAdvance(countText) + 20);
    const QRect pill =
        mirrored(QRect(width() - 10 - pillWidth, (height() - 26) / 2, pillWidth, 26));
    painter.setPen(QPen(m_accent, 1.2));
    painter.setBrush(widget::style::scheme().surface);
    painter.drawRoundedRect(QRectF(pill), 13, 13);
    painter.setFont(countFont);
    painter.setPen(m_accent);
    painter.drawText(pill, Qt::AlignCenter, countText);

    const int textStart = 10 + 32 + 10;
    const QRect text =
        mirrored(QRect(textStart, 0, width() - textStart - pillWidth - 20, height()));
    const QFont labelFont = widget::style::font(13, 600);
    painter.setFont(labelFont);
    painter.setPen(widget::style::scheme().onSurface);
    painter.drawText(text, Qt::AlignVCenter | (rtl ? Qt::AlignRight : Qt::AlignLeft),
                     QFontMetrics(labelFont).elidedText(m_label, Qt::ElideRight, text.width()));
}

void StatCounter::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
        m_onTap)
        m_onTap();
    QWidget::mouseReleaseEvent(event);
}

// ---- dialogs and the switch -----------------------------------------------------------------

QCoro::Task<> openTodayDialog(QPointer<QWidget> context, QList<core::ServerRecord> records,
                              TodayList kind)
{
    if (!context)
        co_return;
    const bool birthdays = kind == TodayList::birthdays;
    core::DialogOptions options;
    options.title = Lang::txt(birthdays ? QStringLiteral("bugun_dogum_gunleri")
                                        : QStringLiteral("bugun_paketi_bitecekler"));
    options.titleIcon = tmpl::MaterialIcon::icon(
        birthdays ? QStringLiteral("cake") : QStringLiteral("timer_off"), Qt::white);
    const QString emptyKey = birthdays ? QStringLiteral("bugun_dogun_gunu_bulunamadi")
                                       : QStringLiteral("paketi_bitecek_kisi_bulunmuyor");
    QCoro::Task<QVariant> shown = core::Manager::openDialog(
        [records, kind, emptyKey](core::Context, core::DialogRefresh) -> QWidget * {
            auto *list = todayRows(records, kind, emptyKey, QDate::currentDate());
            list->setObjectName(QStringLiteral("homeTodayDialogList"));
            return list;
        },
        context.data(), options);
    co_await std::move(shown);
}

QCoro::Task<> switchHomePage(QPointer<QWidget> context, bool oldHomePage)
{
    if (!context)
        co_return;
    core::LoaderDialogOptions options;
    options.onExec = [oldHomePage] { return storeHomePageChoice(oldHomePage); };
    QCoro::Task<bool> loader = core::Manager::loaderDialog(context.data(), options);
    co_await std::move(loader);
    // The update check has run in this program already; the first screen goes straight to the
    // session, whose reply carries the stored choice.
    core::AppContext::instance().updateChecked = true;
    shell::restartAtAppStart();
}

QWidget *switchButton(const QString &icon, const QString &titleKey, bool oldHomePage,
                      QWidget *parent)
{
    const QColor color = widget::style::scheme().primary;
    auto *button =
        new QPushButton(tmpl::MaterialIcon::icon(icon, color, 20), Lang::txt(titleKey), parent);
    button->setObjectName(QStringLiteral("homeSwitchButton"));
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(widget::style::font(13, 600));
    button->setMinimumHeight(40);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    button->setStyleSheet(QStringLiteral("QPushButton{color:%1;border:none;padding:6px;}"
                                         "QPushButton:hover{background:%2;border-radius:8px;}")
                              .arg(widget::cssColor(color),
                                   widget::cssColor(widget::style::withOpacity(color, 0.08))));
    QPointer<QWidget> guard(button);
    QObject::connect(button, &QPushButton::clicked, button, [guard, oldHomePage] {
        core::fireAndForget(switchHomePage(guard, oldHomePage), "home page switch");
    });
    return button;
}

} // namespace stravon::home

/*
 * Builds the page where users see their own account, change their user name and password, and open
 * their login history. The page owns one notifier and shows one section at a time; the home and
 * password sections listen to that notifier, so a load started by one shows in the other's state
 * as well. Sections are built anew at every selection, and what must outlast them lives in the
 * page. A password change runs from the field check through a confirmation and the save to a
 * restart of the program, and code after a wait goes through guarded pointers because the widgets
 * may be gone by then.
 */
#include "module/brinvale/view/page/hesabim_page.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/session/account_model.h"
#include "module/brinvale/model/log_records.h"
#include "module/brinvale/notifier/hesabim_notifier.h"
#include "module/brinvale/view/report/log_reports.h"
#include "page/awaited_save.h"
#include "page/message_dialog.h"
#include "shell/app_root.h"
#include "template/icon/material_icon.h"
#include "template/template.h"
#include "widget/button/s_button.h"
#include "widget/container/containers.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/display/busy_bar.h"
#include "widget/display/network_image.h"
#include "widget/input/s_text_input.h"
#include "widget/layout/rebuild.h"
#include "widget/model/text_controller.h"
#include "widget/style/style.h"

#include <QBoxLayout>
#include <QDateTime>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStackedLayout>
#include <QTimer>
#include <QToolButton>

namespace brinvale {

namespace {

// Counted after trimming. The refusal key "sifre_en_az_4_karakter_olmali" carries the same number,
// so the two have to change together.
constexpr int kHesabimMinPassword = 4;
//! From this width up the side column and the section stand side by side (3 and 9 of 12).
constexpr int kHesabimSideBySide = 768;

QString hesabimTxt(const char *key)
{
    return core::Lang::txt(QString::fromLatin1(key));
}

QProgressBar *hesabimProgress(QWidget *parent)
{
    auto *bar = widget::busyBar(QStringLiteral("hesabimLoading"), parent, widget::kNativeBusyBar);
    bar->setMaximumWidth(200);
    bar->setFixedHeight(6);
    return bar;
}

// Returned without a parent; the layout or stack it is added to takes ownership. The fixed height
// reserves room while loading: 300 on the home section, 220 on the password form.
QWidget *hesabimProgressPage(int height)
{
    auto *page = new QWidget;
    page->setFixedHeight(height);
    auto *column = new QVBoxLayout(page);
    column->addWidget(hesabimProgress(page), 0, Qt::AlignCenter);
    return page;
}

QLabel *hesabimIcon(const QString &name, const QColor &colour, int size)
{
    auto *icon = new QLabel;
    icon->setPixmap(tmpl::MaterialIcon::pixmap(name, colour, size));
    icon->setFixedSize(size, size);
    return icon;
}

// A pill with an icon and an 11-point semi-bold text in `colour`, tinted with it.
QWidget *hesabimChip(const QString &text, const QString &icon, const QColor &colour)
{
    auto *chip = new QFrame;
    chip->setObjectName(QStringLiteral("hesabimChip"));
    // Fill and border are the text colour at 12% and 35% opacity. HexArgb is needed in the style
    // sheet below, because the plain name() form drops the alpha and the pill would come out
    // solid.
    QColor fill = colour;
    fill.setAlphaF(0.12);
    QColor border = colour;
    border.setAlphaF(0.35);
    // The selector names the object: QLabel derives from QFrame, so a bare QFrame rule would also
    // draw a border and a fill around the icon and the text inside the pill.
    chip->setStyleSheet(QStringLiteral("QFrame#hesabimChip { background: %1; border: 1px solid %2; "
                                       "border-radius: 12px; }")
                            .arg(fill.name(QColor::HexArgb), border.name(QColor::HexArgb)));
    auto *row = new QHBoxLayout(chip);
    row->setContentsMargins(8, 3, 10, 3);
    row->setSpacing(4);
    row->addWidget(hesabimIcon(icon, colour, 14));
    auto *label = new QLabel(text);
    label->setObjectName(QStringLiteral("chipText"));
    QFont font = label->font();
    font.setPointSize(11);
    font.setWeight(QFont::DemiBold);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    row->addWidget(label);
    return chip;
}

// The round avatar: the picture, or a person icon without one or when it fails to load.
QWidget *hesabimAvatar(const std::optional<QString> &address, const QColor &primary)
{
    constexpr int kSide = 72;
    // Captures the colour by value, since the image keeps this factory and may call it long after
    // the function has returned.
    const auto placeholder = [primary] {
        auto *circle = new QLabel;
        circle->setObjectName(QStringLiteral("avatarPlaceholder"));
        circle->setFixedSize(kSide, kSide);
        circle->setAlignment(Qt::AlignCenter);
        QColor fill = primary;
        fill.setAlphaF(0.15);
        // Half the side as radius, 72 / 2 = 36 px, turns the square label into a circle.
        circle->setStyleSheet(QStringLiteral("QLabel { background: %1; border-radius: %2px; }")
                                  .arg(fill.name(QColor::HexArgb))
                                  .arg(kSide / 2));
        circle->setPixmap(tmpl::MaterialIcon::pixmap(QStringLiteral("person"), primary, 38));
        return circle;
    };
    // A missing and an empty address are treated alike; neither starts a download.
    if (!address || address->isEmpty())
        return placeholder();
    auto *image =
        new widget::NetworkImage(tmpl::Template::imageUrl(*address), tmpl::ImageFit::Cover);
    image->setObjectName(QStringLiteral("avatarImage"));
    image->setFixedSize(kSide, kSide);
    image->setCircular(true);
    image->setErrorWidgetFactory(placeholder);
    return image;
}

// A label shows Latin data (names, addresses) in Arabic too: QLabel would align such text by
// its own direction, so the side comes from the page's direction, absolutely.
Qt::Alignment hesabimSide(bool trailing = false)
{
    const bool rtl = QGuiApplication::layoutDirection() == Qt::RightToLeft;
    // Left to right, the leading side is left and the trailing side right; right to left, they
    // swap. So with rtl true and trailing true the two are equal and the result is left.
    // AlignAbsolute keeps Qt from mirroring that result a second time.
    return Qt::AlignAbsolute | Qt::AlignVCenter |
           ((rtl != trailing) ? Qt::AlignRight : Qt::AlignLeft);
}

QWidget *hesabimCard(QWidget *content)
{
    return new widget::SContentPrimaryContainer(content);
}

} // namespace

// Returns the first problem in the order of the form's fields, so one message shows at a time.
// Everything is compared trimmed, as save() sends it: "abc " has 3 characters left and is TooShort
// even when the repetition matches, while "abcd" and " abcd " pass as equal. Whether the current
// password is right is not decided here.
HesabimRefusal checkOwnCredentials(const QString &username, const QString &current,
                                   const QString &password, const QString &repetition)
{
    if (username.trimmed().isEmpty())
        return HesabimRefusal::EmptyUsername;
    if (current.trimmed().isEmpty())
        return HesabimRefusal::EmptyCurrent;
    const QString trimmed = password.trimmed();
    if (trimmed.size() < kHesabimMinPassword)
        return HesabimRefusal::TooShort;
    if (trimmed != repetition.trimmed())
        return HesabimRefusal::Mismatch;
    return HesabimRefusal::None;
}

// Gives a translation key, not a text; None gives an empty string. The switch has no default, so
// compilers that check enum switches can point out a new value without a key, and the return after
// it covers values outside the enum.
QString hesabimRefusalKey(HesabimRefusal refusal)
{
    switch (refusal) {
    case HesabimRefusal::None:
        return {};
    case HesabimRefusal::EmptyUsername:
        return QStringLiteral("kullanici_adi_bos_olamaz");
    case HesabimRefusal::EmptyCurrent:
        return QStringLiteral("mevcut_sifre_bos_olamaz");
    case HesabimRefusal::TooShort:
        return QStringLiteral("sifre_en_az_4_karakter_olmali");
    case HesabimRefusal::Mismatch:
        return QStringLiteral("iki_sifre_ayni_olmali");
    }
    return {};
}

// ---------------------------------------------------------------------------------------------

HesabimHome::HesabimHome(HesabimNotifier *notifier, QWidget *parent)
    : QWidget(parent)
    , m_notifier(notifier)
{
    setObjectName(QStringLiteral("hesabimHome"));
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    // Every change of the notifier replaces the whole content, so nothing the user did inside it,
    // such as a text selection, survives a change.
    connect(notifier, &core::ChangeNotifier::changed, this, &HesabimHome::rebuild);
    rebuild();
    // After the first frame: load when nothing is there and nothing is on its way.
    QTimer::singleShot(0, this, [this] {
        // The page starts a load of its own, and the isLoading() test keeps this one from running
        // beside it. The timer has this widget as context, so it is dropped when the section is
        // replaced before it fires.
        if (m_notifier && !m_notifier->accountInfo() && !m_notifier->isLoading())
            core::fireAndForget(m_notifier->loadHesapBilgileri(), "account load");
    });
}

// Falls back from the full name to the user name to "-", so the header has a title before the
// account has arrived.
QString HesabimHome::titleText() const
{
    if (!m_notifier)
        return QStringLiteral("-");
    if (!m_notifier->name().isEmpty())
        return m_notifier->name();
    if (!m_notifier->username().isEmpty())
        return m_notifier->username();
    return QStringLiteral("-");
}

// Gives the chips as plain texts by the same rules as rebuild(): admin hides manager, and the
// branch follows when it has a name. The two places have to be changed together.
QStringList HesabimHome::chipTexts() const
{
    QStringList texts;
    if (!m_notifier)
        return texts;
    if (m_notifier->isAdmin())
        texts << hesabimTxt("admin");
    else if (m_notifier->isManager())
        texts << hesabimTxt("yonetici");
    if (!m_notifier->branchName().isEmpty())
        texts << m_notifier->branchName();
    return texts;
}

// Picks the value by the translation key of its label. An empty value, an unknown key and a
// missing notifier all give "-", so a detail line is not left blank.
QString HesabimHome::detailValue(const QString &labelKey) const
{
    if (!m_notifier)
        return QStringLiteral("-");
    const auto orDash = [](const QString &text) {
        return text.isEmpty() ? QStringLiteral("-") : text;
    };
    const HesabimNotifier &account = *m_notifier;
    if (labelKey == QLatin1String("kullanici_adi"))
        return orDash(account.username());
    if (labelKey == QLatin1String("ad_soyad"))
        return orDash(account.name());
    if (labelKey == QLatin1String("eposta"))
        return orDash(account.email().value_or(QString()));
    if (labelKey == QLatin1String("gsm_no"))
        return orDash(account.gsmNo());
    if (labelKey == QLatin1String("sube"))
        return orDash(account.branchName());
    if (labelKey == QLatin1String("dogum_tarih")) {
        const QString birthday = account.birthday().value_or(QString());
        if (birthday.isEmpty())
            return QStringLiteral("-");
        // The log reports' date parser reads the text from a "createdAt" field, so the birthday is
        // wrapped in such an object. A moment on 7 May 1990 shows as 07.05.1990; a text the parser
        // can't read is shown as it came.
        const QDateTime moment = logMoment(QJsonObject{{QStringLiteral("createdAt"), birthday}});
        return moment.isValid() ? moment.toString(QStringLiteral("dd.MM.yyyy")) : birthday;
    }
    return QStringLiteral("-");
}

void HesabimHome::rebuild()
{
    // The refresh button that started a load sits in the old content: it goes later.
    if (m_content) {
        m_layout->removeWidget(m_content);
        widget::retireWidget(m_content);
    }
    m_content = new QWidget(this);
    auto *column = new QVBoxLayout(m_content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    m_layout->addWidget(m_content);
    if (!m_notifier)
        return;
    // The progress page appears only while there is no profile yet. During a reload the known data
    // stays on screen, with the refresh button disabled.
    if (m_notifier->isLoading() && !m_notifier->profile()) {
        column->addWidget(hesabimProgressPage(300));
        column->addStretch();
        return;
    }
    const widget::SchemeColors colours = widget::style::scheme();
    const QColor grey(0x75, 0x75, 0x75);

    // Header card: avatar, name, @user name, chips, refresh.
    auto *header = new QWidget;
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(4, 4, 4, 4);
    row->setSpacing(16);
    // The profile's picture comes first; without one, the address kept by the session is used, and
    // hesabimAvatar() covers the case that this is missing too.
    std::optional<QString> avatar = m_notifier->avatarUrl();
    if (!avatar || avatar->isEmpty())
        avatar = core::AccountService::getAvatarUrl();
    row->addWidget(hesabimAvatar(avatar, colours.primary), 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(4);
    auto *title = new QLabel;
    title->setObjectName(QStringLiteral("hesabimTitle"));
    QFont titleFont = title->font();
    titleFont.setPointSize(16);
    titleFont.setBold(true);
    title->setFont(titleFont);
    // A label asks for the width of its text; a minimum of 1 px lets the layout squeeze it on a
    // narrow page instead of widening the page.
    title->setMinimumWidth(1);
    // Cut at 420 px with the metrics of the title font, which therefore has to be set before. The
    // tooltip holds the full text.
    title->setText(title->fontMetrics().elidedText(titleText(), Qt::ElideRight, 420));
    title->setToolTip(titleText());
    title->setAlignment(hesabimSide());
    texts->addWidget(title);
    auto *handle = new QLabel(u'@' + m_notifier->username());
    handle->setObjectName(QStringLiteral("hesabimHandle"));
    QPalette greyText = handle->palette();
    greyText.setColor(QPalette::WindowText, grey);
    handle->setPalette(greyText);
    handle->setAlignment(hesabimSide());
    texts->addWidget(handle);
    auto *chips = new QHBoxLayout;
    chips->setSpacing(6);
    // Same choice as in chipTexts(), here with an icon and a colour for each chip.
    if (m_notifier->isAdmin())
        chips->addWidget(hesabimChip(hesabimTxt("admin"), QStringLiteral("verified_user"),
                                     QColor(0x51, 0x2d, 0xa8)));
    else if (m_notifier->isManager())
        chips->addWidget(hesabimChip(hesabimTxt("yonetici"), QStringLiteral("military_tech"),
                                     QColor(0xfb, 0x8c, 0x00)));
    if (!m_notifier->branchName().isEmpty())
        chips->addWidget(
            hesabimChip(m_notifier->branchName(), QStringLiteral("business"), colours.primary));
    chips->addStretch();
    texts->addLayout(chips);
    row->addLayout(texts, 1);
    auto *refresh = new QToolButton;
    refresh->setObjectName(QStringLiteral("yenile"));
    refresh->setToolTip(hesabimTxt("yenile"));
    refresh->setIcon(tmpl::MaterialIcon::icon(QStringLiteral("refresh"), colours.primary));
    refresh->setIconSize(QSize(24, 24));
    refresh->setAutoRaise(true);
    // Stays disabled until a later change of the notifier rebuilds the content with loading over.
    refresh->setEnabled(!m_notifier->isLoading());
    QPointer<HesabimNotifier> notifier = m_notifier;
    connect(refresh, &QToolButton::clicked, this, [notifier] {
        // Checked again at the click, because a load may have begun since the button was built.
        if (notifier && !notifier->isLoading())
            core::fireAndForget(notifier->loadHesapBilgileri(), "account reload");
    });
    row->addWidget(refresh, 0, Qt::AlignTop);
    column->addWidget(hesabimCard(header));

    // Details card.
    auto *details = new QWidget;
    auto *lines = new QVBoxLayout(details);
    lines->setContentsMargins(4, 4, 4, 4);
    lines->setSpacing(6);
    auto *heading = new QLabel(hesabimTxt("hesap_bilgileri"));
    QFont headingFont = heading->font();
    headingFont.setBold(true);
    headingFont.setPointSize(headingFont.pointSize() + 2);
    heading->setFont(headingFont);
    lines->addWidget(heading);
    bool first = true;
    // Each key does three jobs: it is the translation key of the label, the selector for
    // detailValue() and the object name of the value label. A new line here needs its own branch
    // in detailValue(), or it shows "-".
    for (const char *key :
         {"kullanici_adi", "ad_soyad", "eposta", "gsm_no", "dogum_tarih", "sube"}) {
        // A divider goes before each line except the first, so six lines get five of them and none
        // hangs at an edge.
        if (!first) {
            auto *divider = new QFrame;
            divider->setFrameShape(QFrame::HLine);
            divider->setFrameShadow(QFrame::Plain);
            divider->setStyleSheet(QStringLiteral("color: rgba(0,0,0,30);"));
            lines->addWidget(divider);
        }
        first = false;
        auto *line = new QHBoxLayout;
        auto *label = new QLabel(hesabimTxt(key));
        label->setPalette(greyText);
        auto *value = new QLabel(detailValue(QString::fromLatin1(key)));
        value->setObjectName(QString::fromLatin1(key));
        value->setWordWrap(true);
        value->setAlignment(hesabimSide(true));
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        // Room for two wrapped lines plus 4 px: with a line spacing of 17 that is 38 px. A longer
        // value can't stretch the card.
        value->setMaximumHeight(value->fontMetrics().lineSpacing() * 2 + 4);
        line->addWidget(label);
        line->addWidget(value, 1);
        lines->addLayout(line);
    }
    column->addWidget(hesabimCard(details));
    // Takes the spare height, so the cards keep their own height at the top.
    column->addStretch();
}

// ---------------------------------------------------------------------------------------------

HesabimSifreGuncelle::HesabimSifreGuncelle(HesabimNotifier *notifier, bool *usernameFilled,
                                           QWidget *parent)
    : QWidget(parent)
    , m_notifier(notifier)
    , m_usernameFilled(usernameFilled)
    , m_username(new widget::TextController(QString(), this))
    , m_current(new widget::TextController(QString(), this))
    , m_password(new widget::TextController(QString(), this))
    , m_repetition(new widget::TextController(QString(), this))
{
    setObjectName(QStringLiteral("hesabimSifreGuncelle"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    const widget::SchemeColors colours = widget::style::scheme();
    auto *heading = new QWidget;
    auto *headingRow = new QHBoxLayout(heading);
    headingRow->setContentsMargins(4, 4, 4, 4);
    headingRow->setSpacing(12);
    headingRow->addWidget(hesabimIcon(QStringLiteral("lock"), colours.primary, 32));
    auto *headingTexts = new QVBoxLayout;
    auto *title = new QLabel(hesabimTxt("sifre_guncelle"));
    QFont titleFont = title->font();
    titleFont.setBold(true);
    titleFont.setPointSize(titleFont.pointSize() + 3);
    title->setFont(titleFont);
    auto *hint = new QLabel(hesabimTxt("guvenli_bir_sifre_secin"));
    hint->setWordWrap(true);
    headingTexts->addWidget(title);
    headingTexts->addWidget(hint);
    headingRow->addLayout(headingTexts, 1);
    column->addWidget(hesabimCard(heading));

    auto *body = new QWidget;
    m_stack = new QStackedLayout(body);
    // The order of the pages in the stack matters: progress is index 0 and the form index 1, and
    // both update() and showsForm() rely on these numbers.
    m_stack->addWidget(hesabimProgressPage(220));
    auto *formPage = new QWidget;
    auto *formColumn = new QVBoxLayout(formPage);
    formColumn->setContentsMargins(10, 8, 10, 0);
    auto *form = new QWidget;
    form->setObjectName(QStringLiteral("hesabimForm"));
    form->setMaximumWidth(480);
    auto *fields = new QVBoxLayout(form);
    fields->setContentsMargins(0, 0, 0, 0);
    fields->setSpacing(12);
    const auto field = [](widget::TextController *controller, const char *labelKey, bool obscure,
                          const char *name) {
        // A caption above a field as wide as the form.
        auto *box = new QWidget;
        auto *column = new QVBoxLayout(box);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(4);
        auto *caption = new QLabel(hesabimTxt(labelKey));
        QFont bold = caption->font();
        bold.setWeight(QFont::DemiBold);
        caption->setFont(bold);
        column->addWidget(caption);
        auto *input = new widget::STextInput(controller, {.obscureText = obscure});
        // The object names differ from the label keys, so a change of wording keys leaves them as
        // they are.
        input->setObjectName(QString::fromLatin1(name));
        input->setSizePolicy(QSizePolicy::Expanding, input->sizePolicy().verticalPolicy());
        column->addWidget(input);
        return box;
    };
    fields->addWidget(field(m_username, "kullanici_adi", false, "kullaniciAdi"));
    fields->addWidget(field(m_current, "mevcut_sifre", true, "mevcutSifre"));
    fields->addWidget(field(m_password, "yeni_sifre", true, "yeniSifre"));
    fields->addWidget(field(m_repetition, "yeni_sifre_tekrar", true, "yeniSifreTekrar"));
    // The button's callback holds a guarded pointer, so a call that comes after this form is gone
    // does nothing.
    QPointer<HesabimSifreGuncelle> self(this);
    auto *button = new widget::SButton(hesabimTxt("guncelle"), {.onTab =
                                                                    [self] {
                                                                        if (self)
                                                                            self->save();
                                                                    },
                                                                .width = widget::SButton::fill});
    button->setObjectName(QStringLiteral("guncelle"));
    fields->addWidget(button);
    // The form takes the width it has, up to 480, from the leading side.
    auto *formRow = new QHBoxLayout;
    formRow->setContentsMargins(0, 0, 0, 0);
    // The form has all the stretch but stops at its maximum; the empty stretch then takes the
    // rest. In a row of 700 px the form gets 480 and 220 stay free, in a row of 400 px it gets all
    // 400.
    formRow->addWidget(form, 1);
    formRow->addStretch(0);
    formColumn->addLayout(formRow);
    formColumn->addStretch();
    m_stack->addWidget(formPage);
    column->addWidget(body, 1);

    connect(notifier, &core::ChangeNotifier::changed, this, &HesabimSifreGuncelle::update);
    // Runs at construction and not on later changes, so an account that arrives afterwards doesn't
    // overwrite what is being typed.
    fillUsername();
    // A stacked layout starts on the page added first, which is the progress page. Without this
    // call the form would stay hidden until the notifier's next change.
    update();
    QTimer::singleShot(0, this, [this] {
        if (m_notifier && !m_notifier->accountInfo() && !m_notifier->isLoading())
            core::fireAndForget(m_notifier->loadHesapBilgileri(), "account load");
    });
}

// True while the form is the stack's visible page, index 1.
bool HesabimSifreGuncelle::showsForm() const
{
    return m_stack->currentIndex() == 1;
}

// The flag behind the pointer belongs to the page, not to this widget. It is read without a null
// check, so the constructor must be given a valid pointer that outlives the form.
void HesabimSifreGuncelle::fillUsername()
{
    if (*m_usernameFilled || !m_username->text().isEmpty())
        return;
    const QString fromProfile = m_notifier ? m_notifier->username() : QString();
    // The session's user name stands in while the profile has none, for example before the account
    // has loaded.
    m_username->setText(fromProfile.isEmpty() ? core::AccountService::getUsername() : fromProfile);
    *m_usernameFilled = true;
}

// Hides QWidget::update(): a call on this class switches between progress and form and is no
// request to repaint. Switching pages leaves the fields alone, so typed text survives a load.
void HesabimSifreGuncelle::update()
{
    m_stack->setCurrentIndex(m_notifier && m_notifier->isLoading() ? 0 : 1);
}

void HesabimSifreGuncelle::save()
{
    // Loading also covers a save on its way, because run() marks the notifier as loading for that
    // time.
    if (!m_notifier || m_notifier->isLoading())
        return;
    const HesabimRefusal refusal = checkOwnCredentials(m_username->text(), m_current->text(),
                                                       m_password->text(), m_repetition->text());
    if (refusal != HesabimRefusal::None) {
        // A refused form ends here: nothing is sent and the fields keep their text for correction.
        widget::Template::showToastAlert(this, hesabimRefusalKey(refusal));
        return;
    }
    // The order is current, new, user name, unlike checkOwnCredentials(), which takes the user
    // name first. All are strings, so the compiler won't notice a swap. The repetition has done
    // its work in the check and isn't passed on.
    core::fireAndForget(run(m_current->text().trimmed(), m_password->text().trimmed(),
                            m_username->text().trimmed()),
                        "own password update");
}

// The texts come by value and live in the coroutine frame, so they stay as they were checked,
// whatever happens to the fields while the dialog is open or the save runs.
QCoro::Task<> HesabimSifreGuncelle::run(QString current, QString password, QString username)
{
    QPointer<HesabimSifreGuncelle> self(this);
    widget::ConfirmOptions options;
    options.title = hesabimTxt("kullanici_adi_ve_sifre_guncellenecek");
    // Empty on purpose of the flow below: the answer is taken from the awaited bool, not from a
    // callback.
    const std::function<void()> onConfirm;
    QCoro::Task<bool> asked = widget::Template::confirmDialog(this, onConfirm, options);
    const bool confirmed = co_await std::move(asked);
    // The self test has to come first: m_notifier is a member and can't be read once the widget is
    // gone.
    if (!self || !confirmed || !m_notifier)
        co_return;
    // From here on the code uses this local and no longer the form, which may be replaced by
    // another section during the save. The notifier belongs to the page and outlives the form.
    QPointer<HesabimNotifier> notifier = m_notifier;
    // The program restarts after a change: the form stays busy until then.
    const core::SaveBusy busy{.set =
                                  [notifier](bool on) {
                                      // Setting the status makes the notifier's listeners react,
                                      // and this is what brings up the progress page through
                                      // update().
                                      if (notifier)
                                          notifier->setLoadingStatus(on);
                                  },
                              .keepOnSuccess = true};
    QCoro::Task<std::optional<core::RestResult>> saving =
        core::awaitedSave(notifier, busy, [notifier, current, password, username] {
            return notifier->sifreGuncelle(current, password, username);
        });
    const std::optional<core::RestResult> saved = co_await std::move(saving);
    // Without a result there is no restart, and the page stays open.
    if (!saved)
        co_return;
    // The session is checked again from the start, with the new login; the notice goes on the
    // new first page (this one is gone with the old routes).
    const QString done = hesabimTxt("sifre_guncellendi");
    // Nothing after this call touches a member; the notice uses a local text, since the page may
    // no longer exist.
    shell::restartAtAppStart();
    core::MessageDialog::show(done, core::MessageDialogType::success);
}

// ---------------------------------------------------------------------------------------------

HesabimPage::HesabimPage(QWidget *parent)
    : QWidget(parent)
    , m_notifier(new HesabimNotifier(this))
{
    setObjectName(QStringLiteral("hesabimPage"));
    // Set before the first load below, so messages from that load have somewhere to go. It
    // captures nothing and so doesn't depend on the page's lifetime.
    m_notifier->messageCallback = [](const QString &text, const QColor &colour) {
        core::MessageDialog::show(text, core::MessageDialogType::error, colour);
    };
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(12, 12, 12, 12);
    m_row = new QBoxLayout(QBoxLayout::LeftToRight);
    m_row->setSpacing(16);
    outer->addLayout(m_row, 1);
    m_side = new QWidget(this);
    m_side->setObjectName(QStringLiteral("hesabimSide"));
    auto *sideColumn = new QVBoxLayout(m_side);
    sideColumn->setContentsMargins(0, 0, 0, 0);
    sideColumn->setSpacing(12);
    // The side column is added first and the section box second; resizeEvent() addresses them by
    // these positions, 0 and 1.
    m_row->addWidget(m_side, 3);
    auto *sectionBox = new QWidget(this);
    m_sectionLayout = new QVBoxLayout(sectionBox);
    m_sectionLayout->setContentsMargins(0, 0, 0, 0);
    m_row->addWidget(sectionBox, 9);
    // Called directly, because selectSection() rebuilds the buttons only when the section changes,
    // and the next call passes the section that is already set.
    updateButtons();
    selectSection(m_section);
    core::fireAndForget(m_notifier->loadHesapBilgileri(), "account load");
}

// Builds the column anew instead of updating it, since the active look is given to a button at
// construction from m_section. That field must be set before the call.
void HesabimPage::updateButtons()
{
    // The cast relies on the constructor having given the side widget a vertical layout.
    auto *column = static_cast<QVBoxLayout *>(m_side->layout());
    // The pressed button is among them: they go after its signal.
    widget::clearLayout(column);
    // The old buttons are on their way out, so the list must not keep pointers to them.
    m_buttons.clear();
    struct Entry
    {
        const char *key;
        const char *label;
        const char *icon;
    };
    // The first text of an entry is the section key and has to match a branch in selectSection();
    // the other two are the label's translation key and the icon name.
    for (const Entry &entry :
         {Entry{"home", "anasayfa", "home"}, Entry{"sifre", "sifre_guncelle", "lock"},
          Entry{"oturum", "oturum_gecmisi", "history"}}) {
        const QString key = QString::fromLatin1(entry.key);
        QPointer<HesabimPage> self(this);
        auto *button = new widget::SButton(
            hesabimTxt(entry.label),
            {.onTab =
                 [self, key] {
                     if (self)
                         self->selectSection(key);
                 },
             .isActive = key == m_section,
             .width = widget::SButton::fill,
             .iconData =
                 widget::IconData{tmpl::MaterialIcon::codePoint(QString::fromLatin1(entry.icon))}});
        button->setObjectName(QStringLiteral("hesabim_") + key);
        column->addWidget(button);
        m_buttons.append({key, button});
    }
    column->addStretch();
}

// Replaces the visible section with a new one. Pressing the active button also builds its section
// again, which empties a half-filled password form.
void HesabimPage::selectSection(const QString &key)
{
    const bool changed = key != m_section;
    m_section = key;
    // The key can refer to the string held by the pressed button's callback. It is still read
    // further down, which works because the old buttons are deleted only after their signal.
    if (changed)
        updateButtons();
    // Deletion waits for the event loop, so the old section is taken out and hidden at once;
    // otherwise both would be visible for a moment.
    if (m_sectionWidget) {
        m_sectionLayout->removeWidget(m_sectionWidget);
        m_sectionWidget->hide();
        m_sectionWidget->deleteLater();
    }
    QWidget *section = nullptr;
    if (key == QLatin1String("home")) {
        auto *scroll = new QScrollArea;
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        // The scroll area takes ownership of the section, so deleting the scroll area deletes
        // both.
        scroll->setWidget(new HesabimHome(m_notifier));
        section = scroll;
    } else if (key == QLatin1String("sifre")) {
        auto *scroll = new QScrollArea;
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        // The flag is a member of the page, because the form itself is created again at every
        // selection.
        scroll->setWidget(new HesabimSifreGuncelle(m_notifier, &m_usernameFilled));
        section = scroll;
    } else if (key == QLatin1String("oturum")) {
        section = new OturumLoglarim;
    } else {
        // An unknown key gives an empty section, so the code below has a widget to add in every
        // case.
        section = new QWidget;
    }
    // Set after the branches, so whichever section is shown is found under one name.
    section->setObjectName(QStringLiteral("hesabimSection"));
    m_sectionLayout->addWidget(section);
    m_sectionWidget = section;
}

void HesabimPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Side by side from the medium width class up; stacked below it.
    const bool wide = event->size().width() >= kHesabimSideBySide;
    // The limit itself counts as wide: at 768 px the parts stand side by side, at 767 px they are
    // stacked.
    m_row->setDirection(wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    // Side by side, the widths are shared 3 to 9. Stacked, the buttons get no stretch and the
    // section takes the remaining height.
    m_row->setStretch(0, wide ? 3 : 0);
    m_row->setStretch(1, wide ? 9 : 1);
    // Stacked, the column may not grow beyond its buttons; side by side, the limit has to be
    // lifted again, or the column would keep the short height from before.
    m_side->setMaximumHeight(wide ? QWIDGETSIZE_MAX : m_side->sizeHint().height());
}

// Lets callers open the page as a plain QWidget. With a null parent the caller has to take
// ownership.
QWidget *createHesabimPage(QWidget *parent)
{
    return new HesabimPage(parent);
}

} // namespace brinvale

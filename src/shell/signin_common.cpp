#include "shell/signin_common.h"

#include "core/i18n/lang.h"
#include "core/notifier/app_notifiers.h"
#include "core/page/navigator.h"
#include "page/message_dialog.h"
#include "shell/app_root.h"
#include "shell/custom_login_page.h"
#include "widget/dialog/template_dialogs.h"

#include <QChildEvent>
#include <QHBoxLayout>
#include <QJsonValue>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPalette>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>

namespace shell {

using core::Lang;

namespace {

CodeCountdown::Clock &clockSeam()
{
    static CodeCountdown::Clock clock;
    return clock;
}

} // namespace

SigninBackdrop::SigninBackdrop(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void SigninBackdrop::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), signinPrimary());
    painter.fillRect(rect(), QColor(0, 0, 0, 115));
}

QVBoxLayout *centredScrollColumn(QWidget *host, int maxWidth, bool transparent)
{
    auto *outer = new QVBoxLayout(host);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea(host);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // Without a style sheet: one here would put the whole page under the style-sheet style, and
    // the scroll area draws no background of its own anyway.
    if (transparent)
        scroll->viewport()->setAutoFillBackground(false);
    outer->addWidget(scroll);
    auto *body = new QWidget(scroll);
    if (transparent)
        body->setAttribute(Qt::WA_TranslucentBackground);
    scroll->setWidget(body);
    auto *row = new QHBoxLayout(body);
    row->addStretch(1);
    auto *panel = new QWidget(body);
    panel->setMaximumWidth(maxWidth);
    panel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    row->addWidget(panel, 100);
    row->addStretch(1);
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(16, 24, 16, 24);
    column->setSpacing(10);
    column->addStretch(1);
    auto *content = new QVBoxLayout;
    content->setSpacing(10);
    column->addLayout(content);
    column->addStretch(1);
    return content;
}

QString countdownText(int seconds)
{
    const int safe = std::max(0, seconds);
    return QStringLiteral("%1:%2")
        .arg(safe / 60, 2, 10, QLatin1Char('0'))
        .arg(safe % 60, 2, 10, QLatin1Char('0'));
}

std::optional<int> readExpirySeconds(const QJsonValue &value)
{
    if (value.isDouble()) {
        const double number = value.toDouble();
        if (number == static_cast<double>(static_cast<qint64>(number)))
            return static_cast<int>(number);
        return std::nullopt;
    }
    if (value.isString()) {
        bool ok = false;
        const int number = value.toString().trimmed().toInt(&ok);
        if (ok)
            return number;
    }
    return std::nullopt;
}

CodeCountdown::CodeCountdown(QObject *parent)
    : QObject(parent)
    , m_timer(new QTimer(this))
{
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, &CodeCountdown::updateRemaining);
}

void CodeCountdown::setClock(Clock clock)
{
    clockSeam() = std::move(clock);
}

QDateTime CodeCountdown::now()
{
    const Clock &clock = clockSeam();
    return clock ? clock() : QDateTime::currentDateTime();
}

void CodeCountdown::start(int seconds)
{
    m_timer->stop();
    m_expiresAt = now().addSecs(seconds);
    updateRemaining();
    if (m_remaining > 0)
        m_timer->start();
}

void CodeCountdown::clear()
{
    m_timer->stop();
    m_expiresAt.reset();
    m_remaining = 0;
    emit changed();
}

void CodeCountdown::updateRemaining()
{
    if (!m_expiresAt)
        return;
    // Whole seconds, fractions dropped, never below zero.
    const qint64 left = now().msecsTo(*m_expiresAt) / 1000;
    m_remaining = static_cast<int>(std::max<qint64>(0, left));
    if (m_remaining == 0)
        m_timer->stop();
    emit changed();
}

StepIndicator::StepIndicator(int steps, int current, QWidget *parent)
    : QWidget(parent)
    , m_steps(steps)
    , m_current(current)
{
    setFixedHeight(44);
    setMinimumWidth(steps * 36 + (steps - 1) * 36);
}

void StepIndicator::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor primary = signinPrimary();
    const QColor neutral(0xCF, 0xCF, 0xD6);
    const int gap = 36;
    const int total = m_steps * 36 + (m_steps - 1) * gap;
    int x = (width() - total) / 2;
    const int cy = height() / 2;
    for (int n = 1; n <= m_steps; ++n) {
        const bool done = n < m_current;
        const bool current = n == m_current;
        const int size = current ? 36 : 30;
        const QRect circle(x + (36 - size) / 2, cy - size / 2, size, size);
        if (current) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(primary.red(), primary.green(), primary.blue(), 50));
            painter.drawEllipse(circle.adjusted(-3, -3, 3, 3));
        }
        painter.setPen(Qt::NoPen);
        painter.setBrush(done || current ? primary : neutral);
        painter.drawEllipse(circle);
        painter.setPen(done || current ? Qt::white : QColor(0x55, 0x55, 0x55));
        QFont font = painter.font();
        font.setBold(true);
        painter.setFont(font);
        painter.drawText(circle, Qt::AlignCenter,
                         done ? QString(QChar(0x2713)) : QString::number(n));
        if (n < m_steps) {
            painter.setPen(QPen(done ? primary : neutral, 3));
            painter.drawLine(x + 36 + 4, cy, x + 36 + gap - 4, cy);
        }
        x += 36 + gap;
    }
}

CountdownRing::CountdownRing(const CodeCountdown *countdown, bool spinning, QWidget *parent)
    : QWidget(parent)
    , m_countdown(countdown)
    , m_spinning(spinning)
{
    setFixedSize(90, 90);
}

void CountdownRing::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool expired = m_countdown->isExpired();
    const QColor colour = expired ? QColor(0xD3, 0x2F, 0x2F) : signinPrimary();
    const QRectF ring = QRectF(rect()).adjusted(5, 5, -5, -5);
    painter.setPen(QPen(QColor(0xE6, 0xE6, 0xEE), 6));
    painter.drawEllipse(ring);
    const double fill =
        m_spinning || expired ? 0.0 : std::clamp(m_countdown->remainingSeconds() / 300.0, 0.0, 1.0);
    painter.setPen(QPen(colour, 6, Qt::SolidLine, Qt::RoundCap));
    if (m_spinning)
        painter.drawArc(ring, 90 * 16, -90 * 16);
    else if (fill > 0)
        painter.drawArc(ring, 90 * 16, static_cast<int>(-fill * 360 * 16));
    QFont big = painter.font();
    big.setPixelSize(20);
    big.setBold(true);
    painter.setFont(big);
    painter.setPen(colour);
    painter.drawText(QRectF(0, 20, width(), 28), Qt::AlignCenter, m_countdown->text());
    QFont small = painter.font();
    small.setPixelSize(10);
    small.setBold(false);
    painter.setFont(small);
    painter.drawText(QRectF(0, 48, width(), 16), Qt::AlignCenter,
                     core::Lang::txt(QStringLiteral("kalan_sure")));
}

void addCentred(QVBoxLayout *into, QWidget *widget)
{
    // An aligned widget is measured at the whole row's width but drawn narrower, which left
    // its wrapped lines too little height; stretches give it the width it is measured with.
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(widget, 100);
    row->addStretch(1);
    into->addLayout(row);
}

namespace {

QPalette lightCardPalette()
{
    // Built from the colours as a light palette is: black text, white fields, grey disabled text.
    QPalette light(QColor(0xF0, 0xF0, 0xF0), QColor(Qt::white));
    const QColor ink(0x22, 0x22, 0x22);
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        light.setColor(group, QPalette::WindowText, ink);
        light.setColor(group, QPalette::Text, ink);
        light.setColor(group, QPalette::ButtonText, ink);
        light.setColor(group, QPalette::PlaceholderText, QColor(0x6B, 0x6B, 0x6B));
        light.setColor(group, QPalette::Highlight, signinPrimary());
        light.setColor(group, QPalette::HighlightedText, Qt::white);
    }
    return light;
}

// Under a widget with a style sheet Qt passes no palette on to the children, so every widget of
// the card gets the light palette itself, also those its page adds later (when they are
// polished, before they are first drawn).
class LightCardPalette final : public QObject
{
public:
    using QObject::QObject;

    void apply(QWidget *widget)
    {
        if (widget->property(kMarker).toBool())
            return;
        widget->setProperty(kMarker, true);
        widget->setPalette(m_palette);
        widget->installEventFilter(this);
        const auto children = widget->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
        for (QWidget *child : children)
            apply(child);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::ChildPolished) {
            if (auto *child = qobject_cast<QWidget *>(static_cast<QChildEvent *>(event)->child()))
                apply(child);
        }
        return false;
    }

private:
    static constexpr const char *kMarker = "stravonLightCard";
    const QPalette m_palette = lightCardPalette();
};

} // namespace

void useLightCardPalette(QWidget *card)
{
    (new LightCardPalette(card))->apply(card);
}

QVBoxLayout *wizardCard(QVBoxLayout *into, QWidget *parent)
{
    auto *card = new QFrame(parent);
    card->setObjectName(QStringLiteral("wizardCard"));
    card->setMaximumWidth(460);
    card->setMinimumWidth(320);
    card->setStyleSheet(QStringLiteral("QFrame#wizardCard { background: white; border-radius: 14px;"
                                       " border: 1px solid #E4E1EA; }"));
    useLightCardPalette(card);
    addCentred(into, card);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(28, 24, 28, 24);
    column->setSpacing(12);
    return column;
}

void wizardHeading(QVBoxLayout *card, const QString &glyph, const QString &title,
                   const QString &explanation)
{
    QWidget *parent = card->parentWidget();
    auto *badge = new QLabel(glyph, parent);
    badge->setFixedSize(72, 72);
    badge->setAlignment(Qt::AlignCenter);
    badge->setStyleSheet(QStringLiteral("background: rgba(77,20,140,0.12); border-radius: 36px;"
                                        " font-size: 34px; color: %1;")
                             .arg(signinPrimary().name()));
    card->addWidget(badge, 0, Qt::AlignHCenter);
    auto *heading = new QLabel(title, parent);
    heading->setObjectName(QStringLiteral("wizardTitle"));
    heading->setAlignment(Qt::AlignCenter);
    heading->setWordWrap(true);
    heading->setStyleSheet(QStringLiteral("font-size: 20px; font-weight: 700; color: #222;"));
    card->addWidget(heading);
    if (!explanation.isEmpty()) {
        auto *line = new QLabel(explanation, parent);
        line->setAlignment(Qt::AlignCenter);
        line->setWordWrap(true);
        line->setStyleSheet(QStringLiteral("color: #555;"));
        card->addWidget(line);
    }
}

QPushButton *wizardButton(const QString &text, const QString &name, QWidget *parent,
                          const QColor &colour)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setMinimumHeight(46);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: none;"
                                         " border-radius: 8px; font-weight: 600; font-size: 15px; }"
                                         " QPushButton:disabled { background: #9E8FB5; }")
                              .arg(colour.name()));
    return button;
}

QPushButton *wizardTextButton(const QString &text, const QString &name, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; padding: 6px; }")
                              .arg(signinPrimary().name()));
    return button;
}

QWidget *wizardAppBar(const QString &title, std::function<void()> onClose, QWidget *parent)
{
    auto *bar = new QWidget(parent);
    bar->setObjectName(QStringLiteral("wizardAppBar"));
    bar->setFixedHeight(56);
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setStyleSheet(
        QStringLiteral("QWidget#wizardAppBar { background: %1; }").arg(signinPrimary().name()));
    auto *row = new QHBoxLayout(bar);
    auto *close = new QPushButton(QStringLiteral("✕"), bar);
    close->setObjectName(QStringLiteral("closeButton"));
    close->setFlat(true);
    close->setFixedSize(40, 40);
    close->setStyleSheet(QStringLiteral("color: white; font-size: 20px; border: none;"));
    QObject::connect(close, &QPushButton::clicked, bar, [onClose] {
        if (onClose)
            onClose();
    });
    row->addWidget(close);
    auto *label = new QLabel(title, bar);
    label->setObjectName(QStringLiteral("appBarTitle"));
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral("color: white; font-size: 18px; font-weight: 600;"));
    row->addWidget(label, 1);
    row->addSpacing(40);
    return bar;
}

QWidget *turkishPhoneField(const QString &digits, std::function<void(QString)> onChange,
                           QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    auto *row = new QHBoxLayout;
    auto *prefix = new QLabel(QStringLiteral("🇹🇷 +90"), box);
    row->addWidget(prefix);
    auto *input = new QLineEdit(box);
    input->setObjectName(QStringLiteral("phoneInput"));
    input->setMinimumHeight(42);
    input->setPlaceholderText(QStringLiteral("5XX XXX XX XX"));
    input->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,10}")), input));
    input->setText(digits);
    row->addWidget(input, 1);
    column->addLayout(row);
    auto *invalid = new QLabel(QStringLiteral("Invalid Mobile Number"), box);
    invalid->setObjectName(QStringLiteral("phoneInvalid"));
    invalid->setStyleSheet(QStringLiteral("color: #C62828; font-size: 12px;"));
    invalid->setVisible(!digits.isEmpty() && digits.size() != 10);
    column->addWidget(invalid);
    QObject::connect(input, &QLineEdit::textChanged, box, [invalid, onChange](const QString &text) {
        invalid->setVisible(text.size() != 10);
        if (onChange)
            onChange(QStringLiteral("+90") + text);
    });
    return box;
}

QLineEdit *codeField(int maxLength, QWidget *parent)
{
    auto *input = new QLineEdit(parent);
    input->setObjectName(QStringLiteral("codeInput"));
    input->setMaxLength(maxLength);
    input->setAlignment(Qt::AlignCenter);
    input->setMinimumHeight(56);
    input->setPlaceholderText(QString(maxLength, QChar(0x00B7)));
    input->setStyleSheet(QStringLiteral("QLineEdit { font-size: 26px; font-weight: 700;"
                                        " letter-spacing: 8px; background: #F4F1F8;"
                                        " border: 1px solid #CFC6DD; border-radius: 10px; }"));
    return input;
}

QVBoxLayout *flushColumn(QWidget *owner)
{
    auto *column = new QVBoxLayout(owner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    return column;
}

QLineEdit *boundInput(const QString &hint, const QString &name, QString *value, QWidget *parent)
{
    auto *input = new QLineEdit(parent);
    input->setObjectName(name);
    input->setPlaceholderText(hint);
    input->setMinimumHeight(42);
    input->setText(*value);
    QObject::connect(input, &QLineEdit::textChanged, parent,
                     [value](const QString &text) { *value = text; });
    return input;
}

QVBoxLayout *replaceWizardBody(QWidget *owner, QWidget **body, const QString &background)
{
    if (*body) {
        owner->layout()->removeWidget(*body);
        (*body)->hide();
        (*body)->deleteLater();
    }
    auto *scroll = new QScrollArea(owner);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *content = new QWidget(scroll);
    content->setObjectName(QStringLiteral("wizardBody"));
    content->setStyleSheet(QStringLiteral("QWidget#wizardBody { background: ") + background +
                           QStringLiteral("; }"));
    scroll->setWidget(content);
    owner->layout()->addWidget(scroll);
    *body = scroll;
    return new QVBoxLayout(content);
}

QVBoxLayout *wizardColumn(QWidget *owner, QWidget **body)
{
    QVBoxLayout *column = replaceWizardBody(
        owner, body,
        QStringLiteral("qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 #F3EEF9, stop:1 #FFF3EA)"));
    column->setContentsMargins(16, 24, 16, 24);
    column->addStretch(1);
    return column;
}

CodeStep::CodeStep(Look look, QObject *parent)
    : QObject(parent)
    , m_look(look)
    , m_countdown(new CodeCountdown(this))
{
    connect(m_countdown, &CodeCountdown::changed, this, [this] {
        // The step changes its controls only when the code runs out; the ring just repaints.
        if (m_countdown->isExpired() != m_shownExpired) {
            m_shownExpired = m_countdown->isExpired();
            emit changed();
        } else if (m_ring) {
            m_ring->update();
        }
        if (m_timeLabel)
            m_timeLabel->setText(m_countdown->text());
    });
}

QString CodeStep::keyName() const
{
    return isEmail() ? m_email.trimmed() : m_phoneNumber;
}

QWidget *CodeStep::addressInput(QWidget *parent)
{
    if (isEmail()) {
        return boundInput(Lang::txt(QStringLiteral("email_adresiniz")),
                          QStringLiteral("emailInput"), &m_email, parent);
    }
    return turkishPhoneField(
        m_phoneDigits,
        [this](QString number) {
            m_phoneNumber = number;
            m_phoneDigits = number.mid(3);
        },
        parent);
}

QPushButton *CodeStep::channelSwitch(QWidget *parent)
{
    auto *channel = wizardTextButton(
        isEmail() ? QStringLiteral("📱  ") + Lang::txt(QStringLiteral("gsm_no_ile_dogrula"))
                  : QStringLiteral("✉  ") + Lang::txt(QStringLiteral("email_ile_dogrula")),
        QStringLiteral("switchChannelButton"), parent);
    connect(channel, &QPushButton::clicked, this, [this] {
        m_type = isEmail() ? QStringLiteral("gsm") : QStringLiteral("email");
        emit changed();
    });
    return channel;
}

void CodeStep::buildCard(QVBoxLayout *column)
{
    QVBoxLayout *card = wizardCard(column, column->parentWidget());
    QWidget *host = card->parentWidget();
    wizardHeading(card, QStringLiteral("🔐"), Lang::txt(QStringLiteral("dogrulama_kodu")));
    auto *sent = new QLabel(
        (isEmail() ? Lang::txt(QStringLiteral("email")) : Lang::txt(QStringLiteral("gsm_no"))) +
            QStringLiteral(": <b style=\"color:%1\">").arg(signinPrimary().name()) +
            keyName().toHtmlEscaped() + QStringLiteral("</b> ") +
            Lang::txt(QStringLiteral("adresine_kod_gonderildi")),
        host);
    sent->setWordWrap(true);
    sent->setAlignment(Qt::AlignCenter);
    card->addWidget(sent);
    m_shownExpired = m_countdown->isExpired();
    m_ring = new CountdownRing(m_countdown, m_look.ringSpinsWhileRequesting && m_requesting, host);
    card->addWidget(m_ring, 0, Qt::AlignHCenter);
    m_timeLabel = new QLabel(m_countdown->text(), host);
    m_timeLabel->setObjectName(QStringLiteral("countdownText"));
    m_timeLabel->hide(); // the ring draws the time; this label carries it for assistive readers
    card->addWidget(m_timeLabel);
    const bool expired = m_countdown->isExpired();
    const bool busy = m_checking || m_requesting;
    if (!expired || m_look.keepsFieldWhenExpired) {
        QLineEdit *code = codeField(m_look.codeLength, host);
        code->setText(m_code);
        code->setEnabled(!busy);
        if (expired) {
            code->setStyleSheet(code->styleSheet() +
                                QStringLiteral(" QLineEdit { border-color: #C62828; }"));
        }
        connect(code, &QLineEdit::textChanged, this,
                [this](const QString &text) { m_code = text; });
        card->addWidget(code);
    }
    if (expired) {
        const bool waiting = m_look.backWaitsForCalls && m_requesting;
        auto *resend = wizardButton(waiting ? Lang::txt(QStringLiteral("gonderiliyor"))
                                            : QStringLiteral("⟳  ") +
                                                  Lang::txt(QStringLiteral("tekrar_gonder")),
                                    QStringLiteral("resendButton"), host);
        resend->setEnabled(!waiting);
        connect(resend, &QPushButton::clicked, this, &CodeStep::resendClicked);
        card->addWidget(resend);
    } else {
        auto *verify =
            wizardButton(m_checking ? Lang::txt(QStringLiteral("dogrulanıyor"))
                                    : QStringLiteral("✔  ") + Lang::txt(QStringLiteral("dogrula")),
                         QStringLiteral("verifyButton"), host);
        verify->setEnabled(!m_checking);
        connect(verify, &QPushButton::clicked, this, &CodeStep::checkClicked);
        card->addWidget(verify);
    }
    auto *back = wizardTextButton(QStringLiteral("←  ") + Lang::txt(QStringLiteral("geri")),
                                  QStringLiteral("backButton"), host);
    back->setEnabled(!(m_look.backWaitsForCalls && busy));
    connect(back, &QPushButton::clicked, this, &CodeStep::backClicked);
    card->addWidget(back, 0, Qt::AlignHCenter);
}

QCoro::Task<bool> CodeStep::request(QPointer<CodeStep> self, RequestCall call, Forget forget)
{
    if (!self || self->m_requesting)
        co_return false;
    const QString keyName = self->keyName();
    const QString type = self->m_type;
    if (keyName.isEmpty()) {
        core::MessageDialog::show(QVariant(type == QLatin1String("email")
                                               ? Lang::txt(QStringLiteral("email_giriniz"))
                                               : Lang::txt(QStringLiteral("gsm_giriniz"))));
        co_return false;
    }
    // The old deadline goes before asking again, so that an expired step can verify anew.
    if (forget == Forget::codeAndDeadline)
        self->m_code.clear();
    if (forget != Forget::nothing)
        self->m_countdown->clear();
    self->m_requesting = true;
    emit self->changed();
    core::AdminApi api;
    bool accepted = false;
    try {
        const core::RestResult result = co_await (api.*call)(keyName, type);
        if (self) {
            if (!result.success) {
                core::MessageDialog::show(result);
            } else {
                const QJsonObject answer = result.result.toObject();
                self->m_uuid = answer.value(QLatin1String("uuid")).toString();
                if (const auto seconds =
                        readExpirySeconds(answer.value(QLatin1String("expiryDate"))))
                    self->m_countdown->start(*seconds);
                accepted = true;
            }
        }
    } catch (const std::exception &error) {
        if (self)
            core::MessageDialog::show(error);
    }
    if (!self)
        co_return false;
    self->m_requesting = false;
    emit self->changed();
    co_return accepted;
}

QCoro::Task<std::optional<QJsonObject>> CodeStep::check(QPointer<CodeStep> self, CheckCall call)
{
    if (!self || self->m_checking)
        co_return std::nullopt;
    const QString code = self->m_code.trimmed();
    if (code.size() < 5) {
        core::MessageDialog::show(QVariant(Lang::txt(QStringLiteral("gecerli_kod_giriniz"))));
        co_return std::nullopt;
    }
    if (self->m_countdown->isExpired()) {
        core::MessageDialog::show(QVariant(Lang::txt(QStringLiteral("kod_suresi_doldu"))));
        co_return std::nullopt;
    }
    self->m_checking = true;
    emit self->changed();
    core::AdminApi api;
    std::optional<QJsonObject> accepted;
    try {
        const core::RestResult result = co_await call(api, code, *self);
        if (self) {
            if (result.success)
                accepted = result.result.toObject();
            else
                core::MessageDialog::show(result);
        }
    } catch (const std::exception &error) {
        if (self)
            core::MessageDialog::show(error);
    }
    if (!self)
        co_return std::nullopt;
    self->m_checking = false;
    emit self->changed();
    co_return accepted;
}

std::optional<LoginFields> checkedLoginFields(QWidget *host, const QLineEdit *facility,
                                              const QLineEdit *username, const QLineEdit *password)
{
    LoginFields fields{facility->text().trimmed(), username->text().trimmed(),
                       password->text().trimmed()};
    if (fields.facility.isEmpty() || fields.username.isEmpty() || fields.password.isEmpty()) {
        widget::Template::showToastAlert(host, QStringLiteral("butun_alanlari_doldurun"));
        return std::nullopt;
    }
    // The facility code becomes one segment of the request address.
    if (!CustomLoginPage::isValidFacilityCode(fields.facility)) {
        widget::Template::showToastAlert(host, QStringLiteral("gecersiz_tesis_kodu"));
        return std::nullopt;
    }
    return fields;
}

void restartSignedIn()
{
    if (AppNotifiers *notifiers = AppNotifiers::current()) {
        notifiers->menu().clear();
        notifiers->selectedPage().clear();
    }
    restartAtAppStart();
}

} // namespace shell

#pragma once

#include "core/session/admin_api.h"

#include <QColor>
#include <QCoroTask>
#include <QDateTime>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTimer;
class QVBoxLayout;

namespace shell {

//! Colours of the sign-in pages.
inline QColor signinPrimary()
{
    return QColor(0x4D, 0x14, 0x8C);
}
inline QColor signinAccent()
{
    return QColor(0xFF, 0x66, 0x00);
}

//! Gives a white card of the sign-in pages a light palette for everything on it: the cards stay
//! white in dark mode, and their text and fields would otherwise take the dark theme's light
//! text (unreadable on white).
void useLightCardPalette(QWidget *card);

//! The backdrop of the sign-in pages: the primary colour under a black layer at 45 %.
class SigninBackdrop final : public QWidget
{
    Q_OBJECT
public:
    explicit SigninBackdrop(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

//! A centred, scrollable column at most `maxWidth` wide on `host`; returns the column's layout.
QVBoxLayout *centredScrollColumn(QWidget *host, int maxWidth, bool transparent = true);

//! Whole seconds as minutes and seconds, each padded to two digits: 90 → "01:30".
QString countdownText(int seconds);

//! Reads an "expiryDate" of a code request: whole seconds as a JSON integer or as text that
//! reads as one; none for anything else (a real number such as 300.0 included).
std::optional<int> readExpirySeconds(const QJsonValue &value);

//! The validity of a one-time code: a deadline, the whole seconds left and a one-second tick.
class CodeCountdown final : public QObject
{
    Q_OBJECT
public:
    using Clock = std::function<QDateTime()>;

    explicit CodeCountdown(QObject *parent = nullptr);

    //! Replaces the local clock of every countdown (tests); an empty clock restores it.
    static void setClock(Clock clock);
    static QDateTime now();

    //! Runs towards `seconds` from now; replaces a running deadline.
    void start(int seconds);
    //! No deadline: nothing runs and the code counts as not expired.
    void clear();
    //! Computes the seconds left from the clock; stops the tick at 0.
    void updateRemaining();

    int remainingSeconds() const { return m_remaining; }
    bool hasDeadline() const { return m_expiresAt.has_value(); }
    bool isExpired() const { return m_remaining == 0 && m_expiresAt.has_value(); }
    QString text() const { return countdownText(m_remaining); }

signals:
    void changed();

private:
    std::optional<QDateTime> m_expiresAt;
    int m_remaining = 0;
    QTimer *m_timer;
};

//! Numbered circles joined by bars: done before `current`, current, then ahead.
class StepIndicator final : public QWidget
{
    Q_OBJECT
public:
    StepIndicator(int steps, int current, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_steps;
    int m_current;
};

//! The round countdown: the fill is the seconds left out of 300, the time and "kalan_sure" in it.
class CountdownRing final : public QWidget
{
    Q_OBJECT
public:
    CountdownRing(const CodeCountdown *countdown, bool spinning, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const CodeCountdown *m_countdown;
    bool m_spinning;
};

//! Adds `widget` to `into` centred between two stretches, so that a widget narrower than the
//! row is measured at the width it is drawn with and its wrapped lines get their height.
void addCentred(QVBoxLayout *into, QWidget *widget);
//! A white rounded card at most 460 wide; its content goes into the returned column.
QVBoxLayout *wizardCard(QVBoxLayout *into, QWidget *parent);
//! The round icon badge and the bold title (with an optional line under it) of a wizard card.
void wizardHeading(QVBoxLayout *card, const QString &glyph, const QString &title,
                   const QString &explanation = {});
//! A full-width button in the primary colour; without `enabled` it reads as busy and does
//! nothing.
QPushButton *wizardButton(const QString &text, const QString &name, QWidget *parent,
                          const QColor &colour = signinPrimary());
//! A flat text button.
QPushButton *wizardTextButton(const QString &text, const QString &name, QWidget *parent);
//! A bar in the primary colour with a close button at the start and the centred title.
QWidget *wizardAppBar(const QString &title, std::function<void()> onClose, QWidget *parent);
//! The phone field fixed to Turkey: "+90" and ten digits, "Invalid Mobile Number" under it
//! while the digits are not ten. `onChange` gets "+90" followed by the digits.
QWidget *turkishPhoneField(const QString &digits, std::function<void(QString)> onChange,
                           QWidget *parent);
//! The one-time code field: centred large digits, at most `maxLength`, the hint of dots.
QLineEdit *codeField(int maxLength, QWidget *parent);

//! A column on `owner` without margins or spacing.
QVBoxLayout *flushColumn(QWidget *owner);

//! A line input that keeps `*value` in step with its text; `*value` must outlive the input.
QLineEdit *boundInput(const QString &hint, const QString &name, QString *value, QWidget *parent);

//! Puts a new scrolling body named "wizardBody" on `background` into `owner`'s layout in place
//! of `*body`, which it takes away; returns the body's column.
QVBoxLayout *replaceWizardBody(QWidget *owner, QWidget **body, const QString &background);
//! `replaceWizardBody` on the wizards' faint diagonal gradient, with their margins and the
//! stretch above the content; the caller adds the content and the stretch under it.
QVBoxLayout *wizardColumn(QWidget *owner, QWidget **body);

//! The one-time code of a wizard: the channel ("gsm" or "email") and its address, the code, the
//! request's "uuid", the countdown and the busy flags of asking for and checking a code.
class CodeStep final : public QObject
{
    Q_OBJECT
public:
    //! Where the wizards' code steps differ.
    struct Look
    {
        int codeLength = 6;
        //! The ring spins without value while a code is asked for.
        bool ringSpinsWhileRequesting = false;
        //! An expired code keeps its field, outlined in the error colour.
        bool keepsFieldWhenExpired = false;
        //! "geri" and the resend wait while a call runs.
        bool backWaitsForCalls = false;
    };
    //! What a new request forgets of the previous code before it is sent.
    enum class Forget { nothing, deadline, codeAndDeadline };
    using RequestCall = QCoro::Task<core::RestResult> (core::AdminApi::*)(QString keyName,
                                                                          QString type);
    //! Sends `code`; the call reads the rest (address, channel, "uuid") from `step`.
    using CheckCall = QCoro::Task<core::RestResult> (*)(core::AdminApi &api, QString code,
                                                        const CodeStep &step);

    CodeStep(Look look, QObject *parent);

    QString type() const { return m_type; }
    bool isEmail() const { return m_type == QLatin1String("email"); }
    //! The address of a request: the trimmed e-mail for "email", else the phone number.
    QString keyName() const;
    QString uuid() const { return m_uuid; }
    bool isRequesting() const { return m_requesting; }
    bool isChecking() const { return m_checking; }
    const CodeCountdown &countdown() const { return *m_countdown; }

    //! The address input of the first step: the Turkish phone field or the e-mail input.
    QWidget *addressInput(QWidget *parent);
    //! The text button that switches the channel; both inputs keep what was typed.
    QPushButton *channelSwitch(QWidget *parent);
    //! The card of the code step: where the code went, the countdown, the code and its buttons.
    void buildCard(QVBoxLayout *column);

    //! Asks for a code through `call`; true when the server accepted. Every failure is shown.
    static QCoro::Task<bool> request(QPointer<CodeStep> self, RequestCall call, Forget forget);
    //! Checks the typed code; the answer's result map when it was accepted. Failures are shown.
    static QCoro::Task<std::optional<QJsonObject>> check(QPointer<CodeStep> self, CheckCall call);

signals:
    //! What the step shows changed: the channel, a busy flag or the code's expiry.
    void changed();
    void resendClicked();
    void checkClicked();
    void backClicked();

private:
    Look m_look;
    QString m_type = QStringLiteral("gsm");
    QString m_phoneDigits;
    QString m_phoneNumber;
    QString m_email;
    QString m_code;
    QString m_uuid;
    bool m_requesting = false;
    bool m_checking = false;
    bool m_shownExpired = false;
    CodeCountdown *m_countdown;
    QPointer<CountdownRing> m_ring;
    QPointer<QLabel> m_timeLabel;
};

//! The facility code, user name and password of a login form, trimmed.
struct LoginFields
{
    QString facility;
    QString username;
    QString password;
};
//! Reads the three inputs of a login form; when one is empty or the facility code could change
//! the request path, shows "butun_alanlari_doldurun" or "gecersiz_tesis_kodu" on `host` and
//! answers none.
std::optional<LoginFields> checkedLoginFields(QWidget *host, const QLineEdit *facility,
                                              const QLineEdit *username, const QLineEdit *password);

//! Resets the menu and the selected page to "anasayfa" and starts again at the first screen.
void restartSignedIn();

} // namespace shell

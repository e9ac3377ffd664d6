#pragma once

#include <QColor>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QVBoxLayout;

namespace shell {

//! Colours of the sign-in pages.
inline QColor signinPrimary() { return QColor(0x4D, 0x14, 0x8C); }
inline QColor signinAccent() { return QColor(0xFF, 0x66, 0x00); }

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

//! Resets the menu and the selected page to "anasayfa" and starts again at the first screen.
void restartSignedIn();

} // namespace shell

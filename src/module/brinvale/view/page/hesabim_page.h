#pragma once

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

class QBoxLayout;
class QLabel;
class QStackedLayout;
class QToolButton;
class QVBoxLayout;

namespace widget {
class SButton;
class TextController;
} // namespace widget

namespace brinvale {

class HesabimNotifier;

//! What stops an own password change before anything is asked or sent.
enum class HesabimRefusal {
    None,
    EmptyUsername, //!< "kullanici_adi_bos_olamaz"
    EmptyCurrent,  //!< "mevcut_sifre_bos_olamaz"
    TooShort,      //!< "sifre_en_az_4_karakter_olmali"
    Mismatch,      //!< "iki_sifre_ayni_olmali"
};

//! The checks of the own password change, in order, on the trimmed entries: the user name,
//! the current password, the new password's length (4 at least), the repetition.
HesabimRefusal checkOwnCredentials(const QString &username, const QString &current,
                                   const QString &password, const QString &repetition);
//! The alert toast's translation key of a refusal; empty for none.
QString hesabimRefusalKey(HesabimRefusal refusal);

//! The account summary: avatar, name, role chips and the account's details.
class HesabimHome : public QWidget
{
    Q_OBJECT
public:
    explicit HesabimHome(HesabimNotifier *notifier, QWidget *parent = nullptr);

    //! The title line: the name, else the user name, else "-".
    QString titleText() const;
    //! The role chips shown, as their texts.
    QStringList chipTexts() const;
    //! The value of a details row by its label key ("kullanici_adi", "dogum_tarih", ...).
    QString detailValue(const QString &labelKey) const;

private:
    void rebuild();

    QPointer<HesabimNotifier> m_notifier;
    QVBoxLayout *m_layout = nullptr;
    QWidget *m_content = nullptr;
};

//! The own user name and password change: the current password, the new one twice.
class HesabimSifreGuncelle : public QWidget
{
    Q_OBJECT
public:
    //! `usernameFilled` is the page's flag that the user name was filled in once.
    HesabimSifreGuncelle(HesabimNotifier *notifier, bool *usernameFilled,
                         QWidget *parent = nullptr);

    //! What "guncelle" does: the checks, the confirmation, then one request.
    void save();

    widget::TextController *usernameField() const { return m_username; }
    widget::TextController *currentField() const { return m_current; }
    widget::TextController *passwordField() const { return m_password; }
    widget::TextController *repetitionField() const { return m_repetition; }
    bool showsForm() const;

private:
    void fillUsername();
    void update();
    QCoro::Task<> run(QString current, QString password, QString username);

    QPointer<HesabimNotifier> m_notifier;
    bool *m_usernameFilled;
    widget::TextController *m_username;
    widget::TextController *m_current;
    widget::TextController *m_password;
    widget::TextController *m_repetition;
    QStackedLayout *m_stack = nullptr;
};

//! The signed-in user's own account page (named page "hesabim"): a side column choosing the
//! summary, the password change or the own session history.
class HesabimPage : public QWidget
{
    Q_OBJECT
public:
    explicit HesabimPage(QWidget *parent = nullptr);

    //! "home", "sifre" or "oturum".
    QString section() const { return m_section; }
    void selectSection(const QString &key);
    QWidget *sectionWidget() const { return m_sectionWidget; }
    HesabimNotifier *notifier() const { return m_notifier; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void updateButtons();

    HesabimNotifier *m_notifier;
    QString m_section = QStringLiteral("home");
    bool m_usernameFilled = false;
    QBoxLayout *m_row = nullptr;
    QWidget *m_side = nullptr;
    QVBoxLayout *m_sectionLayout = nullptr;
    QPointer<QWidget> m_sectionWidget;
    QList<QPair<QString, widget::SButton *>> m_buttons;
};

//! The named page "hesabim".
QWidget *createHesabimPage(QWidget *parent = nullptr);

} // namespace brinvale

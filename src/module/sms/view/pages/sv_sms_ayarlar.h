#pragma once

// `SvSmsAyarlar`: the club's SMS service set up: whether it is active, the sender title, the
// provider interface's user name and password, the opt-out keyword and number, and the update
// code that confirms a change. The page loads the settings when it opens and saves them with
// one request; the stored password is never shown or sent back (its field starts empty and
// goes only when typed), and a failed load shows its failure with a retry in place of the form,
// so nothing is saved over the stored account unseen.

#include <QPointer>
#include <QWidget>

class QLabel;
class QStackedWidget;
class QVBoxLayout;

namespace widget {
class SButton;
class SCheckbox;
class STextInput;
class TextController;
} // namespace widget

namespace sms {

class SvSmsAyarlarNotifier;

class SvSmsAyarlar final : public QWidget
{
    Q_OBJECT
public:
    //! Over the server's calls; loads at once.
    explicit SvSmsAyarlar(QWidget *parent = nullptr);
    //! Over `notifier`'s calls (taken over); loads at once.
    explicit SvSmsAyarlar(SvSmsAyarlarNotifier *notifier, QWidget *parent = nullptr);
    ~SvSmsAyarlar() override;

    SvSmsAyarlarNotifier &notifier() const { return *m_notifier; }

    //! Sends the typed settings, then loads again; does nothing before a load succeeded.
    void save();

    // For tests.
    //! The form, the busy panel and the failed load's view (null unless the last load failed).
    QWidget *form() const { return m_form; }
    QWidget *busyPanel() const { return m_busy; }
    QWidget *errorView() const { return m_errorView; }
    QWidget *retryButton() const { return m_retry; }
    widget::SCheckbox *statusBox() const { return m_status; }
    widget::TextController *baslik() const { return m_baslik; }
    widget::TextController *kullaniciAdi() const { return m_kullaniciAdi; }
    widget::TextController *sifre() const { return m_sifre; }
    widget::TextController *redSmsKod() const { return m_redSmsKod; }
    widget::TextController *redSmsNumara() const { return m_redSmsNumara; }
    widget::TextController *updateCode() const { return m_updateCode; }
    widget::STextInput *sifreInput() const { return m_sifreInput; }
    widget::STextInput *updateCodeInput() const { return m_updateCodeInput; }
    //! The note that a password is stored; hidden when none is.
    QLabel *sifreNote() const { return m_sifreNote; }
    widget::SButton *saveButton() const { return m_save; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void build();
    void stateChanged();
    void showStored();
    void fitSaveButton();

    SvSmsAyarlarNotifier *m_notifier;
    bool m_statusValue = false;
    QStackedWidget *m_stack = nullptr;
    QWidget *m_busy = nullptr;
    QWidget *m_scroll = nullptr;
    QWidget *m_form = nullptr;
    QPointer<QWidget> m_errorView;
    QPointer<QWidget> m_retry;
    widget::SCheckbox *m_status = nullptr;
    widget::TextController *m_baslik = nullptr;
    widget::TextController *m_kullaniciAdi = nullptr;
    widget::TextController *m_sifre = nullptr;
    widget::TextController *m_redSmsKod = nullptr;
    widget::TextController *m_redSmsNumara = nullptr;
    widget::TextController *m_updateCode = nullptr;
    widget::STextInput *m_sifreInput = nullptr;
    widget::STextInput *m_updateCodeInput = nullptr;
    QLabel *m_sifreNote = nullptr;
    widget::SButton *m_save = nullptr;
    bool m_saving = false;
};

} // namespace sms

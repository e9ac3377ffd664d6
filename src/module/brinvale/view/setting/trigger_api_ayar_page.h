#pragma once

#include "core/model/rest_result.h"
#include "core/rules/trigger_api_rule.h"
#include "shell/sistem_api.h"

#include <QColor>
#include <QWidget>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QStackedLayout;
class QToolButton;

namespace widget {
class CodeBlock;
class STextInput;
class TextController;
} // namespace widget

namespace brinvale {

//! The club's outgoing trigger settings as the server holds them.
struct TriggerApiSettings
{
    QString url;
    QString token;
    bool isActive = false;
};

//! The settings of a "trigger-api-bilgileri-al" reply: from the result map, or from the reply
//! body when the result is not a map. "url" and "token" are texts (anything else reads as the
//! empty text); "isActive" is on only when it is JSON true.
TriggerApiSettings readTriggerApiSettings(const core::RestResult &result);

//! A new token: 48 characters drawn independently and uniformly from the base64url alphabet
//! with the system's cryptographically secure random source.
QString generateSecureToken();

//! The line under the token field for the trimmed token: what it lacks, or that it is sound.
struct TokenHint
{
    enum class Tone { warning, error, ok };
    QString text;
    Tone tone = Tone::warning;
};
TokenHint tokenStrengthHint(const QString &token);
QColor tokenHintColor(TokenHint::Tone tone);

//! The sample receiver program shown to the club's developers: a PHP endpoint that checks the
//! "x-app-secure-token" header. It carries a placeholder where the token goes, never the token
//! itself: the page may be shown or copied where the secret must not travel.
QString phpReceiverCode();
//! The placeholder that stands for the token in the sample.
inline constexpr QLatin1StringView kTokenPlaceholder{"PANELDEKI_API_TOKENINIZ"};

//! The outgoing trigger settings page ("trigger_api_ayarlari", administrators only): the
//! receiving address, the shared token (masked, with a reveal toggle and a generator) and the
//! active switch, and a sample receiver program. A load that failed shows its message with a
//! retry and nothing else: an empty form saved there would erase the club's configuration.
class TriggerApiAyarPage : public QWidget
{
    Q_OBJECT
public:
    enum class State { loading, failed, ready };

    explicit TriggerApiAyarPage(QWidget *parent = nullptr);

    State state() const { return m_state; }
    //! Loads the settings again (the retry of a failed load).
    void reload();
    //! Validates and saves; does nothing unless the last load succeeded. Gives the refusal
    //! shown, if any.
    std::optional<core::trigger::Refusal> save();
    //! The new-token flow: asks first when the field holds a token.
    void newToken();
    //! The first broken rule for the form as it stands, shown as an error; none when valid.
    std::optional<core::trigger::Refusal> validate();

    bool isActive() const;
    void setActive(bool active);
    QString urlText() const;
    QString tokenText() const;
    widget::TextController *urlController() const { return m_url; }
    widget::TextController *tokenController() const { return m_token; }
    QLineEdit *tokenEdit() const;
    QToolButton *revealButton() const { return m_reveal; }
    QLabel *hintLabel() const { return m_hint; }
    QLabel *loadErrorLabel() const { return m_loadError; }
    widget::CodeBlock *sample() const { return m_sample; }

signals:
    //! A load finished; state() tells how.
    void loadFinished();
    //! A save finished: true when the server stored the settings.
    void saveFinished(bool saved);

private:
    QCoro::Task<> load();
    QCoro::Task<> runSave(TriggerApiSettings settings);
    QCoro::Task<> runNewToken();
    void setState(State state);
    void applySettings(const TriggerApiSettings &settings);
    void updateActiveText();
    void updateHint();
    QWidget *buildForm();

    shell::SistemApi m_api;
    State m_state = State::loading;
    bool m_active = false;
    bool m_saving = false;
    widget::TextController *m_url;
    widget::TextController *m_token;
    QStackedLayout *m_stack = nullptr;
    QLabel *m_loadError = nullptr;
    QCheckBox *m_switch = nullptr;
    QLabel *m_activeText = nullptr;
    widget::STextInput *m_urlInput = nullptr;
    widget::STextInput *m_tokenInput = nullptr;
    QToolButton *m_reveal = nullptr;
    QLabel *m_hint = nullptr;
    widget::CodeBlock *m_sample = nullptr;
};

//! The page of the all-operations button "trigger_api_ayarlari".
QWidget *createTriggerApiAyarPage(QWidget *parent = nullptr);

} // namespace brinvale

#pragma once

// The panel forms: `PanelEkle` creates a panel with its first settings, `PanelGuncelle` edits
// its branch, name, token and security code, `PanelAyarGuncelle` its settings. Codes and tokens
// are typed into masked inputs and sent trimmed; nothing here logs them. A successful save
// closes the page with true; a failed one shows the reason and keeps everything typed.

#include "core/model/rest_result.h"
#include "core/model/server_record.h"
#include "module/cabinet/model/panel_settings.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class QStackedWidget;
class QVBoxLayout;

namespace widget {
class TextController;
}

namespace cabinet {

//! What a panel's identity form sends (texts trimmed by the form).
struct PanelKimlik
{
    QString branchId;
    QString name;
    QString token;
    QString secureCode;
};

struct PanelFormCalls
{
    std::function<QCoro::Task<core::RestResult>(PanelKimlik identity, QJsonObject data)> add;
    std::function<QCoro::Task<core::RestResult>(QString id, PanelKimlik identity)> edit;
    std::function<QCoro::Task<core::RestResult>(QString id, QJsonObject data)> settings;
};
PanelFormCalls panelFormCalls();

//! The settings block of the create and the settings form. The five texts live in controllers
//! that outlast every redraw, so a minute input hidden by its box keeps its text, which is sent.
class PanelSettingsFields final : public QWidget
{
    Q_OBJECT
public:
    //! `createForm`: the "leave without handing back" box and a typed colour code; otherwise
    //! a colour picker with a delete button.
    PanelSettingsFields(PanelAyarlari settings, bool createForm, QWidget *parent = nullptr);

    //! The settings as a save sends them.
    PanelAyarlari value() const;
    widget::TextController *limitMinutes() const { return m_limitMinutes; }
    widget::TextController *emptyMinutes() const { return m_emptyMinutes; }
    widget::TextController *message() const { return m_message; }
    widget::TextController *messageColor() const { return m_messageColor; }
    widget::TextController *bgImage() const { return m_bgImage; }
    void setFlag(const QString &key, bool on);

    //! The stored image's preview, or null while the name is empty.
    QWidget *preview() const;

private:
    void rebuild();
    void refreshPreview();

    PanelAyarlari m_settings;
    bool m_createForm;
    widget::TextController *m_limitMinutes;
    widget::TextController *m_emptyMinutes;
    widget::TextController *m_message;
    widget::TextController *m_messageColor;
    widget::TextController *m_bgImage;
    QVBoxLayout *m_layout = nullptr;
    QPointer<QWidget> m_preview;
    std::optional<QString> m_previewShown;
};

//! Shared frame of the three forms: the form or, while a save is out, only a spinner.
class PanelFormBase : public QWidget
{
    Q_OBJECT
public:
    bool isLoading() const;
    //! Runs the save, unless one is out or `canSend` refused it.
    QCoro::Task<> save();

protected:
    PanelFormBase(PanelFormCalls calls, QWidget *parent);
    //! Puts `form` (title boxes and fields) above the full-width "kaydet" button.
    void setForm(QWidget *form);
    virtual bool canSend() { return true; }
    virtual std::function<QCoro::Task<core::RestResult>()> saveCall() = 0;
    virtual QString savedKey() const = 0;

    PanelFormCalls m_calls;

private:
    QStackedWidget *m_stack = nullptr;
};

//! The identity fields of the create and the edit form.
class PanelIdentityForm : public PanelFormBase
{
    Q_OBJECT
public:
    widget::TextController *secureCode() const { return m_secureCode; }
    widget::TextController *name() const { return m_name; }
    widget::TextController *token() const { return m_token; }
    const std::optional<core::ServerRecord> &selectedBranch() const { return m_branch; }
    void selectBranch(std::optional<core::ServerRecord> branch) { m_branch = std::move(branch); }
    PanelKimlik identity() const;

protected:
    PanelIdentityForm(PanelFormCalls calls, QList<core::ServerRecord> branches,
                      const core::ServerRecord *panel, QWidget *parent);
    //! The four identity boxes, in a column the subclass may add to.
    QVBoxLayout *identityColumn() const { return m_column; }
    //! Without a branch nothing goes out; the form says so and keeps what was typed.
    bool canSend() override;

private:
    QList<core::ServerRecord> m_branches;
    std::optional<core::ServerRecord> m_branch;
    widget::TextController *m_secureCode;
    widget::TextController *m_name;
    widget::TextController *m_token;
    QVBoxLayout *m_column = nullptr;
};

class PanelEkle final : public PanelIdentityForm
{
    Q_OBJECT
public:
    //! `branches` none: the branch list of the app's branch state.
    explicit PanelEkle(PanelFormCalls calls = panelFormCalls(),
                       std::optional<QList<core::ServerRecord>> branches = std::nullopt,
                       QWidget *parent = nullptr);
    PanelSettingsFields *settings() const { return m_settings; }

protected:
    std::function<QCoro::Task<core::RestResult>()> saveCall() override;
    QString savedKey() const override { return QStringLiteral("panel_eklendi"); }

private:
    PanelSettingsFields *m_settings = nullptr;
};

class PanelGuncelle final : public PanelIdentityForm
{
    Q_OBJECT
public:
    explicit PanelGuncelle(core::ServerRecord panel, PanelFormCalls calls = panelFormCalls(),
                           std::optional<QList<core::ServerRecord>> branches = std::nullopt,
                           QWidget *parent = nullptr);

protected:
    std::function<QCoro::Task<core::RestResult>()> saveCall() override;
    QString savedKey() const override { return QStringLiteral("panel_guncellendi"); }

private:
    QString m_id;
};

class PanelAyarGuncelle final : public PanelFormBase
{
    Q_OBJECT
public:
    explicit PanelAyarGuncelle(core::ServerRecord panel, PanelFormCalls calls = panelFormCalls(),
                               QWidget *parent = nullptr);
    PanelSettingsFields *settings() const { return m_settings; }

protected:
    std::function<QCoro::Task<core::RestResult>()> saveCall() override;
    QString savedKey() const override { return QStringLiteral("panel_ayarlari_guncellendi"); }

private:
    QString m_id;
    PanelSettingsFields *m_settings = nullptr;
};

} // namespace cabinet

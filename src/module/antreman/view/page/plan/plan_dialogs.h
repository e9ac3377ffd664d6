#pragma once

// The plan editor's dialogs: a day (new, rename, copy), the plan information, and an exercise
// row (add, edit). Each works on the editor state, shows a spinner in place of its form while
// its request runs, and closes only itself and only after the server accepted: a refusal keeps
// it open with everything typed and shows the server's message. A dialog closed while it saves
// leaves the request to finish without touching anything of the dialog.

#include "core/async/awaited_call.h"
#include "module/antreman/model/plan_document.h"
#include "page/overlay_dialog.h"

#include <QJsonObject>
#include <QPointer>
#include <functional>

class QLabel;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

namespace widget {
class STextInput;
class TextController;
} // namespace widget

namespace antreman {

class PlanDuzenleNotifier;

//! The frame the plan dialogs share: title, form or spinner, one footer button.
class PlanFormDialog : public core::OverlayDialog
{
    Q_OBJECT
public:
    PlanFormDialog(QWidget *window, const QString &titleKey, const QString &icon,
                   const QString &saveKey, int maxWidth);

    QPushButton *saveButton() const { return m_save; }
    bool isBusy() const { return m_busy; }
    //! What the footer button does.
    virtual void save() = 0;

protected:
    QVBoxLayout *form() const { return m_form; }
    //! A label over a text input bound to `text` (kept in sync both ways).
    widget::STextInput *addInput(const QString &labelKey, QString &text, const QString &hint,
                                 const QString &objectName, bool required = false);
    //! A labelled drop-down over `list` writing the choice into `working` at once.
    void addChoice(const QString &labelKey, const QList<PlanChoice> &list,
                   std::optional<PlanChoice> &working, const QString &objectName);
    void setBusy(bool busy);
    //! Runs the save: busy while it runs; closes on success; on a refusal shows its message and
    //! keeps the form.
    void runSave(std::function<QCoro::Task<core::CallOutcome>()> call);
    void refuse(const QString &key);

private:
    QCoro::Task<> saving(std::function<QCoro::Task<core::CallOutcome>()> call);

    QStackedWidget *m_stack = nullptr;
    QVBoxLayout *m_form = nullptr;
    QPushButton *m_save = nullptr;
    bool m_busy = false;
};

class PlanDayDialog final : public PlanFormDialog
{
    Q_OBJECT
public:
    enum class Kind { yeni, adGuncelle, kopyala };
    PlanDayDialog(QWidget *window, PlanDuzenleNotifier &state, Kind kind);
    void save() override;
    widget::STextInput *nameInput() const { return m_input; }

private:
    PlanDuzenleNotifier &m_state;
    Kind m_kind;
    widget::STextInput *m_input = nullptr;
};

class PlanInfoDialog final : public PlanFormDialog
{
    Q_OBJECT
public:
    PlanInfoDialog(QWidget *window, PlanDuzenleNotifier &state);
    void save() override;

private:
    PlanDuzenleNotifier &m_state;
};

class PlanRowDialog final : public PlanFormDialog
{
    Q_OBJECT
public:
    //! Adds `exercise` to the selected day, or edits `row` (whose "hareket" is the exercise).
    PlanRowDialog(QWidget *window, PlanDuzenleNotifier &state, QJsonObject exercise,
                  QJsonObject row = {});
    void save() override;
    bool isTimed() const { return m_timed; }

private:
    PlanDuzenleNotifier &m_state;
    QJsonObject m_exercise;
    QString m_rowId;
    bool m_timed = false;
};

//! The entries of the new-template dialog, kept by its page from one opening to the next.
struct TemplateForm
{
    QString name;
    QString haftadaKacGun;
    std::optional<PlanChoice> cinsiyet;
    std::optional<PlanChoice> seviye;
    std::optional<PlanChoice> hedef;
};

//! Copies a plan under the name typed into `name` (kept by the page between openings).
class PlanCopyDialog final : public PlanFormDialog
{
    Q_OBJECT
public:
    using Copy = std::function<QCoro::Task<core::CallOutcome>(QString name)>;
    PlanCopyDialog(QWidget *window, const QString &titleKey, QString &name, Copy copy,
                   QString successKey = {});
    void save() override;

private:
    QString &m_name;
    Copy m_copy;
    QString m_successKey;
};

//! A new template of the custom or mobile list.
class PlanTemplateDialog final : public PlanFormDialog
{
    Q_OBJECT
public:
    using Create = std::function<QCoro::Task<core::CallOutcome>(core::OrderedJsonObject body)>;
    PlanTemplateDialog(QWidget *window, const QString &titleKey, TemplateForm &form, Create create);
    void save() override;

private:
    TemplateForm &m_form;
    Create m_create;
    QList<PlanChoice> m_genders = cinsiyetList();
    QList<PlanChoice> m_levels = seviyeList();
    QList<PlanChoice> m_goals = hedefList();
};

} // namespace antreman

#pragma once

// `YeniUserPlanOlustur`: the button that creates a member's training plan, and its dialog. The
// dialog asks for the plan's name, the member's age, level, goal, days per week, description,
// start and end and five health answers, and lets the trainer start from one of the templates
// (searched, seven to a page; choosing one fills the goal, level, days and description). The
// server builds the plan; the editor then opens on it and the host hears of it through
// `onCreated`. "olustur" is pressable once per attempt: a refusal shows the server's message and
// keeps every entry.

#include "core/model/server_record.h"
#include "module/antreman/api/antreman_plan_api.h"
#include "module/antreman/model/plan_document.h"
#include "page/overlay_dialog.h"

#include <QPointer>
#include <QPushButton>
#include <functional>

class QCheckBox;
class QDateEdit;
class QLabel;
class QVBoxLayout;
class QGridLayout;

namespace widget {
class TextController;
}

namespace antreman {

class YeniPlanDialog;

class YeniUserPlanOlustur final : public QPushButton
{
    Q_OBJECT
public:
    //! Opens the editor for the new plan; the default opens it as a page of the framework.
    using EditorOpener = std::function<void(QWidget *context, const QString &planId)>;

    YeniUserPlanOlustur(const QString &caption, core::ServerRecord user,
                        std::function<void()> onCreated, QWidget *parent = nullptr);

    //! The button for `user`; without a member (no `objectId`) the button behind the member
    //! search, whose choice becomes the member and opens the dialog at once.
    static QWidget *withMemberSearch(const QString &caption, core::ServerRecord user,
                                     std::function<void()> onCreated, QWidget *parent = nullptr);

    //! Opens the dialog for the member; none while no member is known.
    YeniPlanDialog *open();
    void setUser(core::ServerRecord user) { m_user = std::move(user); }
    const core::ServerRecord &user() const { return m_user; }
    YeniPlanDialog *dialog() const { return m_dialog; }
    void setEditorOpener(EditorOpener opener) { m_openEditor = std::move(opener); }

    // The five texts kept from one opening to the next.
    QString name;
    QString yas;
    QString haftadaKacGun;
    QString description;
    QString search;

private:
    core::ServerRecord m_user;
    std::function<void()> m_onCreated;
    EditorOpener m_openEditor;
    QPointer<YeniPlanDialog> m_dialog;
};

class YeniPlanDialog final : public core::OverlayDialog
{
    Q_OBJECT
public:
    YeniPlanDialog(QWidget *window, YeniUserPlanOlustur &owner, core::ServerRecord user,
                   std::function<void()> onCreated, YeniUserPlanOlustur::EditorOpener openEditor);

    //! The form as it stands (the owner's texts and this opening's choices).
    NewPlanForm form() const;
    const QList<QJsonObject> &templates() const { return m_all; }
    const QList<QJsonObject> &shownTemplates() const { return m_shown; }
    int page() const { return m_page; }
    bool isLoading() const { return m_loading; }
    bool isCreating() const { return m_creating; }
    QPushButton *createButton() const { return m_create; }
    QPushButton *previousButton() const { return m_previous; }
    QPushButton *nextButton() const { return m_next; }
    QLabel *pageLabel() const { return m_pageLabel; }

    void chooseTemplate(int shownIndex);
    void setSearch(const QString &text);
    void setPage(int page);
    void setLevel(const std::optional<PlanChoice> &level);
    void setGoal(const std::optional<PlanChoice> &goal);
    void setDates(std::optional<QDate> start, std::optional<QDate> end);
    void setHealth(int which, bool on);
    //! What "olustur" does.
    void create();

private:
    QCoro::Task<> loadTemplates();
    QCoro::Task<> sending(core::OrderedJsonObject body);
    void buildForm(QVBoxLayout *column);
    void buildTemplates(QVBoxLayout *column);
    void showTemplates();
    void refreshForm();

    YeniUserPlanOlustur &m_owner;
    core::ServerRecord m_user;
    std::function<void()> m_onCreated;
    YeniUserPlanOlustur::EditorOpener m_openEditor;
    AntremanProfilePlanApi m_api;
    QList<QJsonObject> m_all;
    QList<QJsonObject> m_shown;
    std::optional<QString> m_chosen;
    int m_page = 0;
    bool m_loading = true;
    bool m_creating = false;
    std::optional<PlanChoice> m_level;
    std::optional<PlanChoice> m_goal;
    std::optional<QDate> m_start;
    std::optional<QDate> m_end;
    bool m_health[5] = {false, false, false, false, false};
    widget::TextController *m_daysText = nullptr;
    widget::TextController *m_descriptionText = nullptr;
    QWidget *m_formHolder = nullptr;
    QWidget *m_cards = nullptr;
    QGridLayout *m_cardGrid = nullptr;
    QLabel *m_count = nullptr;
    QLabel *m_emptyText = nullptr;
    QLabel *m_pageLabel = nullptr;
    QPushButton *m_previous = nullptr;
    QPushButton *m_next = nullptr;
    QPushButton *m_create = nullptr;
    QWidget *m_busy = nullptr;
    QWidget *m_body = nullptr;
    QList<QWidget *> m_choiceWidgets;
};

} // namespace antreman

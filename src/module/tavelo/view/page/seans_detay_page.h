#pragma once

#include "core/async/latest_request.h"
#include "core/model/rest_result.h"
#include "module/tavelo/api/seans_api.h"
#include "module/tavelo/model/seans_rules.h"
#include "page/manager.h"

#include <QJsonObject>
#include <QPointer>
#include <QVariant>
#include <QWidget>
#include <functional>

class QLabel;
class QListView;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

namespace tavelo {

class ParticipantDelegate;
class ParticipantListModel;

//! The detail of one occurrence: when and where, who trains, occupancy, the participants by
//! group with their operations, and the session's actions. Every operation is one call followed
//! by a reload; the page hands back true once anything ran. Only the latest load is applied.
class SeansDetayPage final : public QWidget, public core::Manager
{
    Q_OBJECT
public:
    //! What the page asks the user before and while an operation runs; tests answer directly.
    struct Dialogs
    {
        //! A yes/no question: title key and description key (may be empty).
        std::function<QCoro::Task<bool>(QWidget *, QString, QString)> confirm;
        //! Runs a call behind the loader dialog; completes when it closed.
        std::function<QCoro::Task<>(QWidget *, std::function<QCoro::Task<core::RestResult>()>)> run;
        //! Asks for a text (the excuse, the cancellation reason) and sends it with `send` until it
        //! is accepted or the user closes the dialog.
        std::function<QCoro::Task<>(QWidget *, QString titleKey, bool danger,
                                    std::function<QCoro::Task<core::RestResult>(QString)> send)>
            askText;
        //! Opens a page or dialog (the edit form, the weekly class, a profile) and completes when
        //! it closed.
        std::function<QCoro::Task<>(QWidget *, QWidget *page, QString titleKey, bool dialog)> open;
        //! The detail call; the real one by default.
        std::function<QCoro::Task<core::RestResult>(SeansKimlik)> detay;
    };

    explicit SeansDetayPage(SeansKimlik kimlik, Dialogs dialogs = {}, QWidget *parent = nullptr);
    ~SeansDetayPage() override;

    void load();

    // State, for the tests.
    bool isLoading() const { return m_loading; }
    std::optional<QString> errorText() const { return m_error; }
    const QJsonObject &reply() const { return m_reply; }
    const DetailGroups &groups() const { return m_groups; }
    std::optional<bool> changed() const { return m_changed; }
    bool activeTab() const { return m_activeTab; }
    void selectTab(bool active);
    bool isDesktopLayout() const { return m_desktop; }
    ActionControls visibleActions() const;
    QListView *participantView() const { return m_list; }
    ParticipantListModel *participantModel() const { return m_model; }
    SeansKimlik kimlik() const;

    // Operations, as the controls run them.
    void participantOperation(const QJsonObject &participant, const QString &control);
    void sessionAction(const QString &action, const QString &customerId = {});
    //! The page's close: hands the changed flag back.
    void closePage();

signals:
    void reloaded();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QCoro::Task<> runLoad();
    QCoro::Task<> runOperation(QString titleKey, QString descriptionKey,
                               std::function<QCoro::Task<core::RestResult>()> call);
    void rebuild();
    QWidget *infoPanel();
    QWidget *summaryPanel();
    QWidget *centerPanel();
    QWidget *actionPanel();

    SeansKimlik m_opened;
    std::optional<QString> m_weeklyId;
    Dialogs m_dialogs;
    SeansApi m_api;
    core::LatestRequest m_loads;
    bool m_loading = true;
    std::optional<QString> m_error;
    QJsonObject m_reply;
    DetailGroups m_groups;
    int m_capacity = 0;
    int m_count = 0;
    QString m_code;
    bool m_free = false;
    bool m_cancelled = false;
    bool m_closed = false;
    bool m_autoClosed = false;
    bool m_activeTab = true;
    std::optional<bool> m_changed;
    bool m_desktop = true;

    QStackedWidget *m_stack = nullptr;
    QScrollArea *m_scroll = nullptr;
    QListView *m_list = nullptr;
    // Where the page and the participant list were scrolled when a reload replaced them.
    int m_keptPageScroll = 0;
    int m_keptListScroll = 0;
    ParticipantListModel *m_model = nullptr;
    ParticipantDelegate *m_delegate = nullptr;
};

} // namespace tavelo

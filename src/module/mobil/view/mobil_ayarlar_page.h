#pragma once

// `MobilAyarlar`: the members' app feature switches, one checkbox per switch in the sections of
// the switch table. Each change is saved at once, the saves one after another in the order they
// were made; a failed save tells its error and reloads the switches, and a change made after the
// failure keeps its value through that reload.

#include "core/async/latest_request.h"

#include <QCoroTask>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QSet>
#include <QWidget>
#include <memory>

class QStackedLayout;

namespace widget {
class SCheckbox;
} // namespace widget

namespace mobil {

class MobilAyarlarApi;

class MobilAyarlarPage final : public QWidget
{
    Q_OBJECT
public:
    explicit MobilAyarlarPage(QWidget *parent = nullptr);
    ~MobilAyarlarPage() override;

    //! Loads the values: the club's, else the described defaults, else the built-in ones.
    void load();
    //! Sets a switch (by field name) and queues its save.
    void updateConfig(const QString &field, bool value);

    bool isLoaded() const { return m_loaded; }
    //! The value a switch shows.
    bool value(const QString &field) const { return m_values.value(field); }
    //! The checkbox of a field name; null before the first load.
    widget::SCheckbox *checkbox(const QString &field) const { return m_boxes.value(field); }
    //! Whether saves are still queued or under way.
    bool isSaving() const { return m_saving; }

signals:
    //! A load ended (whether it succeeded or not).
    void loaded();
    //! The queue of saves ran empty.
    void savesDone();

private:
    QCoro::Task<> runLoad();
    QCoro::Task<> runSaves();
    void buildSwitches();
    void showValues();
    void showFailure(const QString &text);

    std::shared_ptr<MobilAyarlarApi> m_api;
    core::LatestRequest m_requests;
    QHash<QString, bool> m_values;
    QHash<QString, widget::SCheckbox *> m_boxes;
    QList<QPair<QString, bool>> m_queue;
    //! Switches changed since the running reload started: the reload leaves them as they are.
    QSet<QString> m_changedSinceLoad;
    bool m_loaded = false;
    bool m_loading = false;
    bool m_saving = false;
    QStackedLayout *m_stack = nullptr;
    QWidget *m_spinner = nullptr;
    QWidget *m_error = nullptr;
    QWidget *m_switches = nullptr;
};

} // namespace mobil

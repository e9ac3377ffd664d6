#pragma once

// The schedule pattern picker: the ready-made patterns the schedule's limit lets through, and a
// builder for a daily, weekly or monthly time of one's own. A stored pattern the builder can
// write opens in the builder as it is; any other is shown as stored until the user changes it.

#include "core/module/workflow_manager.h"
#include "module/intelligence/view/workflow/workflow_schedule.h"

#include <QWidget>
#include <optional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;

namespace intelligence::workflow {

class CronPatternSelector final : public QWidget
{
    Q_OBJECT
public:
    CronPatternSelector(core::CroneLimit limit, const QString &storedPattern,
                        QWidget *parent = nullptr);

    bool isCustom() const { return m_custom; }
    const CustomSchedule &schedule() const { return m_schedule; }
    //! What the summary box shows: the builder's description, or the stored pattern's.
    QString summary() const;
    //! The pattern the summary shows.
    QString summaryPattern() const;
    void chooseReady(const QString &pattern);
    //! The builder's fields changed (a test sets them through the controls or this).
    void setSchedule(const CustomSchedule &schedule);

signals:
    //! A choice the limit allows.
    void changed(const QString &pattern);

private:
    void builderChanged();
    void showBuilder();

    core::CroneLimit m_limit;
    QString m_stored;
    bool m_custom = false;
    //! The builder has not been touched and the stored pattern is none it can write.
    bool m_showsStored = false;
    CustomSchedule m_schedule;
    QList<QRadioButton *> m_ready;
    QRadioButton *m_customButton;
    QWidget *m_builder;
    QComboBox *m_frequency;
    QComboBox *m_hour;
    QComboBox *m_minute;
    QComboBox *m_day;
    QWidget *m_weekDays;
    QWidget *m_monthDay;
    QList<QCheckBox *> m_chips;
    QLabel *m_summary;
    bool m_updating = false;
};

} // namespace intelligence::workflow

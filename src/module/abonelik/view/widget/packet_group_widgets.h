#pragma once

// The pieces of the package groups page: a group's card, its details dialog, and the small
// labels and buttons they draw alike.

#include "page/overlay_dialog.h"

#include <QColor>
#include <QFrame>
#include <QJsonObject>
#include <QString>

class QLabel;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace abonelik {

namespace groupui {
//! `color` with the opacity `alpha` (0 to 1), as a style-sheet value.
QString css(QColor color, qreal alpha = 1.0);
//! A text of `pixelSize` pixels in `color`, wrapped when `wrap`.
QLabel *label(const QString &text, int pixelSize, int weight, const QColor &color, QWidget *parent,
              bool wrap = false);
//! A material icon of `size` pixels, centred in a fixed box.
QLabel *icon(const QString &name, const QColor &color, int size, QWidget *parent);
//! A flat, rounded button in `background` with `color` text.
QPushButton *flatButton(const QString &text, const QColor &background, const QColor &color,
                        QWidget *parent);
//! A round icon button with a tooltip.
QToolButton *iconButton(const QString &iconName, const QColor &color, const QString &tooltip,
                        QWidget *parent);
//! The colours of the gender chips: pink women, blue men, grey everyone.
QColor genderColor(const QJsonValue &gender);
//! The start of a line in the page's direction, also for a Latin text in Arabic.
Qt::Alignment lineStart();
} // namespace groupui

//! One group's card: gender badge, name, gender text, chips of gender and time limit, creation
//! date and the details, edit and delete buttons (the last two only when `editable`).
class PacketGroupCard : public QFrame
{
    Q_OBJECT
public:
    PacketGroupCard(const QJsonObject &record, bool editable, QWidget *parent = nullptr);

    const QJsonObject &record() const { return m_record; }
    QLabel *nameLabel() const { return m_name; }
    QLabel *genderChip() const { return m_genderChip; }
    QLabel *timeLimitChip() const { return m_timeChip; }
    //! Null when the group has no creation date.
    QLabel *createdLabel() const { return m_created; }
    QToolButton *detailsButton() const { return m_details; }
    //! Null without the editing permission.
    QToolButton *editButton() const { return m_edit; }
    QToolButton *deleteButton() const { return m_delete; }

signals:
    void detailsRequested(const QJsonObject &record);
    void editRequested(const QJsonObject &record);
    void deleteRequested(const QJsonObject &record);

private:
    QJsonObject m_record;
    QLabel *m_name = nullptr;
    QLabel *m_genderChip = nullptr;
    QLabel *m_timeChip = nullptr;
    QLabel *m_created = nullptr;
    QToolButton *m_details = nullptr;
    QToolButton *m_edit = nullptr;
    QToolButton *m_delete = nullptr;
};

//! A group's details: gender, time limit, dates, extra data and the weekly time limits.
class PacketGroupDetailsDialog : public core::OverlayDialog
{
    Q_OBJECT
public:
    PacketGroupDetailsDialog(QWidget *window, const QJsonObject &record);

    //! The value shown beside a label key ("cinsiyet", ...), or null when that row is absent.
    QLabel *valueOf(const QString &labelKey) const;
    //! The lines of the days with their own windows, in day order ("Pazartesi 06:00 - 12:00").
    QStringList dayLines() const;
    //! The every-day box's text, empty when not shown.
    QString everyDayText() const;
    //! True when a time-limit section is shown.
    bool showsTimeLimits() const { return m_timeSection; }
    QPushButton *closeButton() const { return m_close; }

private:
    void addRow(QVBoxLayout *column, const QString &labelKey, const QString &value);

    QList<std::pair<QString, QLabel *>> m_rows;
    QStringList m_dayLines;
    QString m_everyDay;
    bool m_timeSection = false;
    QPushButton *m_close = nullptr;
};

} // namespace abonelik

#pragma once

// A typed time field ("HH:mm") with a list of quarter-hour times under it, and the rules of a
// start and end pair: a text that is no time, or a start later than its end (an end earlier
// than its start), marks the field red. The mark follows the field's role, whatever language
// its label is in; it never blocks a save, which checks the times itself.

#include <QListWidget>
#include <QPointer>
#include <QStringList>
#include <QWidget>

class QLabel;
class QLineEdit;

namespace widget {

class TextController;

enum class TimeFieldRole { start, end };

//! "HH:mm" (one or two hour digits) with hour 0..23 and minute 0..59.
bool isTimeText(const QString &text);
//! Whether the pair is in the wrong order for the field of `role`: both valid times and the
//! start later than the end. Equal times are right.
bool timeOrderWrong(TimeFieldRole role, const QString &own, const QString &partner);
//! "00:00" to "23:45", every 15 minutes (96 times).
QStringList quarterHourTimes();

class TimeInputField : public QWidget
{
    Q_OBJECT
public:
    //! `controller` and `partner` stay the caller's; `label` is already translated.
    TimeInputField(TextController *controller, QString label, TextController *partner,
                   TimeFieldRole role, QWidget *parent = nullptr);
    ~TimeInputField() override;

    QLineEdit *lineEdit() const { return m_edit; }
    //! Whether the field is marked red now.
    bool isMarked() const { return m_marked; }
    //! Works the mark out anew (after the partner changed).
    void refreshMark();

    //! The open suggestion list, or null.
    QListWidget *suggestions() const { return m_list; }
    void openSuggestions();
    void closeSuggestions();
    //! Writes a time of the list into the field, closes the list and takes the focus away.
    void choose(const QString &time);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TextController *m_controller;
    TextController *m_partner;
    TimeFieldRole m_role;
    QLineEdit *m_edit = nullptr;
    QPointer<QListWidget> m_list;
    bool m_marked = false;
};

} // namespace widget

/*
 * Ties a line edit to a text controller in both directions, offers quarter-hour times in a
 * floating list and marks the field when its text is no time or clashes with its partner's. Typed
 * text goes straight to the controller. The mark is not recomputed per keystroke: refreshMark runs
 * at construction, when editing finishes and after a choice from the list, and otherwise has to be
 * called. eventFilter drives the list, watching the edit for focus changes and, while the list is
 * open, the whole application for presses outside it.
 */
#include "widget/input/time_input_field.h"

#include "widget/model/text_controller.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QTimer>
#include <QVBoxLayout>

namespace widget {

namespace {

// Minutes since midnight, so "09:30" gives 570. A missing or unreadable part counts as 0, which is
// why timeOrderWrong checks both texts with isTimeText first.
int tfMinutes(const QString &text)
{
    const QStringList parts = text.split(u':');
    return parts.value(0).toInt() * 60 + parts.value(1).toInt();
}

} // namespace

bool isTimeText(const QString &text)
{
    // The pattern settles only the digit counts: "9:05" matches and "9:5" does not, while "24:10"
    // matches here and is turned down by the hour check below.
    static const QRegularExpression pattern(QStringLiteral("^(\\d{1,2}):(\\d{2})$"));
    const QRegularExpressionMatch match = pattern.match(text);
    return match.hasMatch() && match.captured(1).toInt() <= 23 && match.captured(2).toInt() <= 59;
}

bool timeOrderWrong(TimeFieldRole role, const QString &own, const QString &partner)
{
    // An empty or half-typed text has no place in the order yet, so it never makes the pair wrong.
    if (!isTimeText(own) || !isTimeText(partner))
        return false;
    const int mine = tfMinutes(own);
    const int other = tfMinutes(partner);
    // An end of 08:00 against a start of 09:00 compares 480 < 540 and is wrong. Both times count
    // within one day, so 22:00 to 06:00 is wrong too.
    return role == TimeFieldRole::end ? mine < other : mine > other;
}

QStringList quarterHourTimes()
{
    QStringList times;
    times.reserve(96);
    for (int minutes = 0; minutes < 24 * 60; minutes += 15)
        times.append(QStringLiteral("%1:%2")
                         .arg(minutes / 60, 2, 10, QLatin1Char('0'))
                         .arg(minutes % 60, 2, 10, QLatin1Char('0')));
    return times;
}

TimeInputField::TimeInputField(TextController *controller, QString label, TextController *partner,
                               TimeFieldRole role, QWidget *parent)
    : QWidget(parent)
    , m_controller(controller)
    , m_partner(partner)
    , m_role(role)
{
    setObjectName(QStringLiteral("timeInputField"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    auto *caption = new QLabel(label, this);
    column->addWidget(caption);
    m_edit = new QLineEdit(controller->text(), this);
    m_edit->setPlaceholderText(QStringLiteral("HH:mm"));
    m_edit->setInputMethodHints(Qt::ImhPreferNumbers);
    // Figures read left to right in every language.
    m_edit->setLayoutDirection(Qt::LeftToRight);
    column->addWidget(m_edit);
    connect(m_edit, &QLineEdit::textEdited, this,
            [this](const QString &text) { m_controller->setText(text); });
    // setText moves the cursor to the end, so writing back the text just typed would throw the
    // cursor out of the middle of an edit. The comparison prevents that.
    connect(m_controller, &TextController::textChanged, this, [this](const QString &text) {
        if (m_edit->text() != text)
            m_edit->setText(text);
    });
    connect(m_edit, &QLineEdit::editingFinished, this, &TimeInputField::refreshMark);
    m_edit->installEventFilter(this);
    refreshMark();
}

TimeInputField::~TimeInputField()
{
    // The list is a child of the window, not of this field, and would otherwise stay on screen
    // after the field is gone.
    closeSuggestions();
}

void TimeInputField::refreshMark()
{
    const QString own = m_controller->text();
    // An empty field is not marked, and without a partner only the format counts.
    m_marked = (!own.isEmpty() && !isTimeText(own)) ||
               (m_partner && timeOrderWrong(m_role, own, m_partner->text()));
    m_edit->setStyleSheet(
        m_marked ? QStringLiteral("QLineEdit{border:1px solid #F44336;border-radius:4px;"
                                  "padding:4px;}")
                 : QStringLiteral("QLineEdit{border:1px solid #9E9E9E;border-radius:4px;"
                                  "padding:4px;}QLineEdit:focus{border-color:#2196F3;}"));
}

void TimeInputField::openSuggestions()
{
    if (m_list)
        return;
    // As a child of the window the list can lie over the widgets below the field instead of being
    // clipped to the field's own area.
    QWidget *host = window();
    auto *list = new QListWidget(host);
    list->setObjectName(QStringLiteral("timeSuggestions"));
    list->addItems(quarterHourTimes());
    const QString current = m_controller->text();
    for (int row = 0; row < list->count(); ++row) {
        QListWidgetItem *item = list->item(row);
        // The match is by exact text, so a typed "9:00" does not highlight the row "09:00".
        if (item->text() == current) {
            item->setBackground(QColor(0xE3, 0xF2, 0xFD));
            item->setForeground(QColor(0x21, 0x96, 0xF3));
            list->scrollToItem(item, QAbstractItemView::PositionAtCenter);
        }
    }
    const QPoint below = m_edit->mapTo(host, QPoint(0, m_edit->height() + 4));
    list->setGeometry(below.x(), below.y(), m_edit->width(), 250);
    connect(list, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { choose(item->text()); });
    m_list = list;
    list->show();
    list->raise();
    qApp->installEventFilter(this);
}

void TimeInputField::closeSuggestions()
{
    if (!m_list)
        return;
    // The list may be closing from inside its own itemClicked signal, by way of choose, so it is
    // freed later. Clearing m_list at once lets a new list open before the old one is gone.
    qApp->removeEventFilter(this);
    m_list->hide();
    m_list->deleteLater();
    m_list = nullptr;
}

void TimeInputField::choose(const QString &time)
{
    // The text must be in the controller before refreshMark reads it. The focus loss queues
    // another close, which returns early when no list is open.
    m_controller->setText(time);
    closeSuggestions();
    m_edit->clearFocus();
    refreshMark();
}

bool TimeInputField::eventFilter(QObject *watched, QEvent *event)
{
    // While the list is open the edit's events arrive twice, through the application's filter and
    // its own. Opening an open list or closing a closed one does nothing, so the repeat has no
    // effect.
    if (watched == m_edit && event->type() == QEvent::FocusIn)
        openSuggestions();
    else if (watched == m_edit && event->type() == QEvent::FocusOut)
        // A choice made with the tap that took the focus still counts.
        QTimer::singleShot(100, this, &TimeInputField::closeSuggestions);
    else if (event->type() == QEvent::MouseButtonPress && m_list) {
        // The application filter also sees presses sent to objects that are no widgets, such as
        // the native window; the cast drops those. Rows are pressed on the list's viewport, hence
        // the ancestor test.
        auto *target = qobject_cast<QWidget *>(watched);
        if (target && target != m_edit && target != m_list.data() && !m_list->isAncestorOf(target))
            closeSuggestions();
    }
    // The tap goes on to what lies below.
    return QWidget::eventFilter(watched, event);
}

} // namespace widget

#include "widget/dropdown/flag_combo_box.h"

#include <QEvent>
#include <QListView>
#include <QStyleOptionComboBox>
#include <QtMath>

namespace widget {

FlagComboBox::FlagComboBox(QWidget *parent)
    : QComboBox(parent)
{
    auto *list = new QListView(this);
    list->setUniformItemSizes(true);
    setView(list);
}

QSize FlagComboBox::sizeHint() const
{
    // QComboBox measures every entry as it stands, decoding every flag. The flags share one
    // size, so each entry is measured with the current entry's flag in front of its own text.
    QString key = QString::number(currentIndex());
    for (int i = 0; i < count(); ++i)
        key += u'\n' + itemText(i);
    if (m_hint.isValid() && key == m_hintKey)
        return m_hint;
    const QFontMetrics metrics = fontMetrics();
    const QString shownFlag = currentText().section(u' ', 0, 0);
    int width = count() == 0 ? 7 * metrics.horizontalAdvance(u'x') : 0;
    for (int i = 0; i < count(); ++i) {
        const QString text = itemText(i);
        const qsizetype flagEnd = text.indexOf(u' ');
        const QString rest = flagEnd < 0 ? QString() : text.mid(flagEnd);
        width = std::max(width, metrics.boundingRect(shownFlag + rest).width());
    }
    const QSize contents(width, std::max(qCeil(QFontMetricsF(metrics).height()), 14) + 2);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    m_hint = style()->sizeFromContents(QStyle::CT_ComboBox, &option, contents, this);
    m_hintKey = key;
    return m_hint;
}

QSize FlagComboBox::minimumSizeHint() const
{
    return sizeHint();
}

void FlagComboBox::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        m_hint = QSize();
    QComboBox::changeEvent(event);
}

} // namespace widget

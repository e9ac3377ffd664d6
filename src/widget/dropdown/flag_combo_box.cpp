#include "widget/dropdown/flag_combo_box.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QListView>
#include <QPointer>
#include <QStyleOptionComboBox>
#include <QStyledItemDelegate>
#include <QtMath>

namespace widget {

namespace {

//! The entry's text after its flag: " TR" of "🇹🇷 TR", nothing of a flag alone.
QString afterFlag(const QString &text)
{
    const qsizetype flagEnd = text.indexOf(u' ');
    return flagEnd < 0 ? QString() : text.mid(flagEnd);
}

//! Draws the rows as the list's own delegate does. Before the list first opens it does not
//! measure them (nothing shows them yet); from then on it measures them with the shown flag in
//! front of each row's text.
class FlagRowDelegate final : public QStyledItemDelegate
{
public:
    FlagRowDelegate(FlagComboBox *box, QObject *parent)
        : QStyledItemDelegate(parent)
        , m_box(box)
    {}

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const QVariant fixed = index.data(Qt::SizeHintRole);
        if (fixed.isValid())
            return qvariant_cast<QSize>(fixed);
        // Unopened, nothing shows the rows and the list is laid out again when it opens: a
        // stand-in size spares measuring them (the view's font is then loaded for nothing).
        if (!m_box || !m_box->listOpened())
            return {1, 1};
        QStyleOptionViewItem row = option;
        initStyleOption(&row, index);
        row.text = m_box->currentText().section(u' ', 0, 0) + afterFlag(row.text);
        const QWidget *widget = option.widget;
        QStyle *style = widget ? widget->style() : QApplication::style();
        return style->sizeFromContents(QStyle::CT_ItemViewItem, &row, QSize(), widget);
    }

private:
    QPointer<FlagComboBox> m_box;
};

} // namespace

FlagComboBox::FlagComboBox(QWidget *parent)
    : QComboBox(parent)
{
    auto *list = new QListView(this);
    list->setUniformItemSizes(true);
    list->setItemDelegate(new FlagRowDelegate(this, list));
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
    // Every measurement with the flag decodes its bitmap again (the font keeps no advances of
    // colour glyphs), so the flag is measured once in front of the widest text: a text's extent
    // after the flag is the flag's advance plus its own, so the widest text alone is the widest
    // behind the flag. A flag alone is measured once as well.
    const QFontMetricsF exact(metrics);
    QString widest;
    qreal widestWidth = -1;
    bool flagAlone = false;
    for (int i = 0; i < count(); ++i) {
        const QString text = afterFlag(itemText(i));
        if (text.isEmpty()) {
            flagAlone = true;
            continue;
        }
        const qreal textWidth = exact.boundingRect(text).width();
        if (textWidth > widestWidth) {
            widestWidth = textWidth;
            widest = text;
        }
    }
    if (flagAlone)
        width = std::max(width, metrics.boundingRect(shownFlag).width());
    if (widestWidth >= 0)
        width = std::max(width, metrics.boundingRect(shownFlag + widest).width());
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

void FlagComboBox::showPopup()
{
    if (!m_listOpened) {
        m_listOpened = true;
        // The rows were laid out unseen, without their flags: measured now, before the popup
        // takes its size from them.
        view()->doItemsLayout();
    }
    QComboBox::showPopup();
}

void FlagComboBox::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        m_hint = QSize();
    QComboBox::changeEvent(event);
}

} // namespace widget

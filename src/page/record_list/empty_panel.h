#pragma once

// What stands in place of a record-list page's cards when there are none: the page's text under
// its icon, plain or framed, with a note under it where the page has one. A page factory that
// wants another look composes its own (`RecordListPage::setEmptyPanel`).

#include <QString>
#include <QWidget>

class QLabel;

namespace recordlist {

//! A grey icon over a grey text, in the middle of the list's place (the panel of a page without
//! any scope, `RecordListPage::setNoScopePanel`); its text is the label "recordNoticeText".
QWidget *noticePanel(const QString &icon, const QString &text, QWidget *parent = nullptr);

class EmptyPanel : public QWidget
{
    Q_OBJECT
public:
    enum class Look {
        //! A grey icon over a grey text (`noticePanel`).
        plain,
        //! Framed, in the middle of the list's place (under the app bar).
        framed,
        //! Framed, at the top of the list's place (under a summary or a page's own panel).
        framedTop,
    };

    struct Options
    {
        Look look = Look::plain;
        //! A note under the text (framed looks), which then is a heading; empty: none.
        QString noteKey{};
        //! The icon's size and opacity (`Look::framed`).
        int iconSize = 72;
        qreal iconAlpha = 0.35;
    };

    //! The text of `textKey` under `icon`, in the look of `options`.
    EmptyPanel(const QString &icon, QString textKey, Options options, QWidget *parent = nullptr);

    QLabel *text() const { return m_text; }
    //! Null without a note.
    QLabel *note() const { return m_note; }

    //! Shows the page's own text and note.
    void showEmpty();
    //! Shows what stands while the search or the drop-downs hide every loaded record.
    void showNoHits(const QString &textKey, const QString &noteKey);

private:
    QString m_textKey;
    QString m_noteKey;
    QLabel *m_text = nullptr;
    QLabel *m_note = nullptr;
};

} // namespace recordlist

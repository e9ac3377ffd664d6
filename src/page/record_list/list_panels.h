#pragma once

// What stands in the place of a record-list page's cards: the list itself, or one of the panels
// the page composes (empty, loading, no scope, nothing while a load hides the cards), or the view
// of a failed load with its retry.

#include <QPointer>
#include <QStackedWidget>

namespace recordlist {

class EmptyPanel;

//! The cards' place, one panel shown at a time. A panel that is replaced goes on a later turn;
//! so does the failed load's view (`dropError`), whose retry may still be in its signal.
class ListPanels final : public QStackedWidget
{
    Q_OBJECT
public:
    ListPanels(QWidget *parent = nullptr);

    //! The list of cards, which the stack takes.
    QWidget *list() const { return m_list; }
    void setList(QWidget *list);

    EmptyPanel *empty() const { return m_empty; }
    void setEmpty(EmptyPanel *panel);
    //! Null without one.
    QWidget *loading() const { return m_loading; }
    //! Stands only while there are no records (a reload over records shows the busy bar).
    bool loadingOnlyWhenEmpty() const { return m_loadingOnlyWhenEmpty; }
    void setLoading(QWidget *panel, bool onlyWhenEmpty);
    //! Null without one.
    QWidget *noScope() const { return m_noScope; }
    void setNoScope(QWidget *panel);
    //! What stands while a load hides the cards (`Loading::hidden`); null without.
    QWidget *blank() const { return m_blank; }
    void addBlank();

    //! The failed load's view and its retry; null unless one is shown.
    QWidget *errorView() const { return m_errorView; }
    QWidget *retryButton() const { return m_retry; }
    //! Puts `view` (holding `retry`) in place of the cards.
    void showError(QWidget *view, QWidget *retry);
    //! The failed load's view goes, on a later turn.
    void dropError();

private:
    //! Puts `panel` in place of `old` (which goes), named `name` when one is given.
    QWidget *replace(QWidget *old, QWidget *panel, const QString &name = {});

    QWidget *m_list = nullptr;
    EmptyPanel *m_empty = nullptr;
    QWidget *m_loading = nullptr;
    bool m_loadingOnlyWhenEmpty = false;
    QWidget *m_noScope = nullptr;
    QWidget *m_blank = nullptr;
    QPointer<QWidget> m_errorView;
    QPointer<QWidget> m_retry;
};

} // namespace recordlist

#pragma once

// One flow: its questions, answers and follow-up questions as a tree, the question and answer
// counts and the depth of its first root question, the preview, and (with "akisEkleGuncelleSil")
// the add dialogs. The tree is built once per load and painted through a model and a delegate.
// A failed first load offers a retry; a failed reload keeps the tree and offers a retry above
// it.

#include "module/crm/model/segment/segment_bodies.h"

#include <QWidget>
#include <functional>

class QLabel;
class QProgressBar;
class QStackedWidget;
class QTreeView;

namespace crm {

class CrmAkisNotifier;
class CrmAkisTreeDelegate;
class CrmAkisTreeModel;

class CrmAkisDetayPage final : public QWidget
{
    Q_OBJECT
public:
    explicit CrmAkisDetayPage(QString akisId, QWidget *parent = nullptr);
    ~CrmAkisDetayPage() override;

    CrmAkisNotifier &notifier() const { return *m_notifier; }
    QTreeView *tree() const { return m_tree; }
    CrmAkisTreeModel *treeModel() const { return m_model; }
    //! The three figures as shown: questions, answers, depth.
    QList<QLabel *> statistics() const { return m_stats; }
    //! Starts the first load (the page's factory does; a test may stage the reply first).
    void start();

    //! Opens the dialog of a new item: a root question (no parent), an answer to a question, a
    //! follow-up question after an answer.
    void openAddDialog(std::optional<QString> parentId, bool isQuestion);
    void openPreview();

signals:
    //! The page shows what its latest load brought (or its failure).
    void shown();

private:
    void refresh();
    void showFailure();

    QString m_akisId;
    CrmAkisNotifier *m_notifier;
    QStackedWidget *m_stack;
    QWidget *m_loadingPanel;
    QWidget *m_errorPanel = nullptr;
    QWidget *m_content;
    QProgressBar *m_busy;
    QWidget *m_reloadError = nullptr;
    QWidget *m_addRoot = nullptr;
    QLabel *m_name;
    QLabel *m_type;
    QList<QLabel *> m_stats;
    QWidget *m_empty;
    QTreeView *m_tree;
    CrmAkisTreeModel *m_model;
    CrmAkisTreeDelegate *m_delegate;
};

//! The detail page of `akisId`, loading.
CrmAkisDetayPage *createCrmAkisDetayPage(QString akisId);

} // namespace crm

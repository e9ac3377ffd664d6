#pragma once

// One flow's question-and-answer tree as an item model, built once per load from the tree
// controller: a question's children are its answers (by order number), an answer's child is
// its follow-up question. The walk visits each item once: an item reached again (stored data
// whose ids repeat) is shown once and logged, so a cycle never makes the tree endless.

#include "module/crm/controller/segment/crm_akis_controller.h"

#include <QAbstractItemModel>
#include <QList>

namespace crm {

class CrmAkisTreeModel final : public QAbstractItemModel
{
    Q_OBJECT
public:
    enum Role {
        IsQuestionRole = Qt::UserRole + 1,
        DescriptionRole,
        //! The item's objectId.
        ItemIdRole,
        //! A question takes answers, an answer a follow-up question while it has none.
        TakesChildRole,
    };

    explicit CrmAkisTreeModel(QObject *parent = nullptr);

    //! Builds the tree anew (a reset) from `controller`'s items.
    void rebuild(const CrmAkisController &controller);
    int nodeCount() const { return int(m_nodes.size()); }

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    struct Node
    {
        //! The item's place in `m_items`.
        int item = 0;
        int parent = -1; // -1: a root question
        int row = 0;
        bool takesChild = true;
        QList<int> children;
    };

    QList<CrmAkisItemModel> m_items;
    QList<Node> m_nodes;
    QList<int> m_roots;
};

} // namespace crm

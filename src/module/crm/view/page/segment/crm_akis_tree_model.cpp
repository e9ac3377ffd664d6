/*
 * Turns a flat list of questions and answers linked by ids into a tree that Qt views can show.
 * `rebuild` copies the items and lays the tree out as a flat node list, where a node holds its
 * parent's and its children's positions in that list. An index carries its node's position as its
 * internal id, so `parent` and `data` look the node up directly. Those positions hold until the
 * next `rebuild`, which therefore runs inside a model reset.
 */
#include "module/crm/view/page/segment/crm_akis_tree_model.h"

#include "module/crm/api/segment/crm_strict_call.h"

#include <algorithm>

namespace crm {

CrmAkisTreeModel::CrmAkisTreeModel(QObject *parent)
    : QAbstractItemModel(parent)
{}

void CrmAkisTreeModel::rebuild(const CrmAkisController &controller)
{
    beginResetModel();
    m_nodes.clear();
    m_roots.clear();
    m_items = controller.items();
    m_nodes.reserve(m_items.size());
    // Items are told apart by their place in the list, so one reached again through a repeated
    // id is seen as such and not walked twice.
    QList<bool> visited(m_items.size(), false);
    const auto byOrder = [this](int a, int b) {
        return m_items.at(a).orderNo < m_items.at(b).orderNo;
    };
    // Gives the children of one kind below `parent`, sorted by `orderNo`; items with equal numbers
    // keep the order the controller gave them, as the sort is stable.
    const auto children = [&](const std::optional<QString> &parent, bool questions) {
        QList<int> found;
        for (const int place : controller.childrenOf(parent)) {
            if (m_items.at(place).isQuestion == questions)
                found.append(place);
        }
        std::stable_sort(found.begin(), found.end(), byOrder);
        return found;
    };
    const auto firstQuestion = [&](const QString &answerId) {
        for (const int place : controller.childrenOf(answerId)) {
            if (m_items.at(place).isQuestion)
                return place;
        }
        return -1;
    };
    // Appends the item as a node under `parent` (-1 for a root) and returns its position, or -1 if
    // the item already has a node.
    const auto addNode = [&](int place, int parent) -> int {
        if (visited.at(place)) {
            qCWarning(lcCrmSegment).noquote()
                << "Akış kalemi ağaçta ikinci kez ulaşıldı, bir kez gösterildi: " +
                       m_items.at(place).objectId;
            return -1;
        }
        visited[place] = true;
        const CrmAkisItemModel &item = m_items.at(place);
        Node node;
        node.item = place;
        node.parent = parent;
        node.takesChild = item.isQuestion;
        // The position is noted among the siblings before `m_nodes` grows: the reference may point
        // into a node, and an append that moved the nodes would leave it dangling.
        QList<int> &siblings = parent < 0 ? m_roots : m_nodes[parent].children;
        node.row = int(siblings.size());
        siblings.append(int(m_nodes.size()));
        m_nodes.append(std::move(node));
        return int(m_nodes.size()) - 1;
    };

    // Breadth first without recursion: deep flows do not grow the stack.
    QList<int> pending;
    for (const int root : children(std::nullopt, true)) {
        const int node = addNode(root, -1);
        if (node >= 0)
            pending.append(node);
    }
    // `pending` grows while it is walked, hence the index loop. A question Q with answers A and B,
    // where A leads to question R, gives nodes 0 to 3 in the order Q, A, B, R.
    for (qsizetype next = 0; next < pending.size(); ++next) {
        const int node = pending.at(next);
        const CrmAkisItemModel &item = m_items.at(m_nodes.at(node).item);
        QList<int> below;
        if (item.isQuestion) {
            below = children(item.objectId, false);
        } else if (const int question = firstQuestion(item.objectId); question >= 0) {
            // If this question already has a node elsewhere, `addNode` refuses it: the answer is
            // then childless in the tree, yet its `takesChild` stays false because a follow-up
            // does exist.
            below = {question};
        } else {
            m_nodes[node].takesChild = true; // an answer without its follow-up takes one
        }
        for (const int place : below) {
            const int child = addNode(place, node);
            if (child >= 0)
                pending.append(child);
        }
    }
    endResetModel();
}

QModelIndex CrmAkisTreeModel::index(int row, int column, const QModelIndex &parent) const
{
    if (column != 0 || row < 0)
        return {};
    const QList<int> &children =
        parent.isValid() ? m_nodes.at(int(parent.internalId())).children : m_roots;
    if (row >= children.size())
        return {};
    return createIndex(row, 0, quintptr(children.at(row)));
}

QModelIndex CrmAkisTreeModel::parent(const QModelIndex &child) const
{
    if (!child.isValid())
        return {};
    const int parent = m_nodes.at(int(child.internalId())).parent;
    if (parent < 0)
        return {};
    // The row stored in `addNode` spares a search among the parent's siblings.
    return createIndex(m_nodes.at(parent).row, 0, quintptr(parent));
}

int CrmAkisTreeModel::rowCount(const QModelIndex &parent) const
{
    // Only column 0 has children, as is usual for Qt's tree models.
    if (parent.column() > 0)
        return 0;
    return int(parent.isValid() ? m_nodes.at(int(parent.internalId())).children.size()
                                : m_roots.size());
}

int CrmAkisTreeModel::columnCount(const QModelIndex &) const
{
    return 1;
}

QVariant CrmAkisTreeModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const Node &node = m_nodes.at(int(index.internalId()));
    const CrmAkisItemModel &item = m_items.at(node.item);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return item.isQuestion ? item.questionText.value_or(QString())
                               : item.answerText.value_or(QString());
    case IsQuestionRole:
        return item.isQuestion;
    case DescriptionRole:
        return item.description.value_or(QString());
    case ItemIdRole:
        return item.objectId;
    case TakesChildRole:
        return node.takesChild;
    default:
        return {};
    }
}

} // namespace crm

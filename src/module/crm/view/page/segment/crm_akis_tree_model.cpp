#include "module/crm/view/page/segment/crm_akis_tree_model.h"

#include "module/crm/api/segment/crm_strict_call.h"

#include <QSet>

namespace crm {

CrmAkisTreeModel::CrmAkisTreeModel(QObject *parent)
    : QAbstractItemModel(parent)
{}

void CrmAkisTreeModel::rebuild(const CrmAkisController &controller)
{
    beginResetModel();
    m_nodes.clear();
    m_roots.clear();
    const QList<CrmAkisItemModel> &items = controller.items();
    m_nodes.reserve(items.size());
    // Items are told apart by their place in the list; one seen before is not walked again.
    QHash<QString, QList<int>> placesById;
    for (int i = 0; i < items.size(); ++i)
        placesById[items.at(i).objectId].append(i);
    QSet<int> visited;
    const auto placeOf = [&](const CrmAkisItemModel &item) {
        for (const int place : placesById.value(item.objectId)) {
            if (items.at(place) == item)
                return place;
        }
        return -1;
    };
    const auto addNode = [&](const CrmAkisItemModel &item, int parent) -> int {
        const int place = placeOf(item);
        if (place >= 0 && visited.contains(place)) {
            qCWarning(lcCrmSegment).noquote()
                << "Akış kalemi ağaçta ikinci kez ulaşıldı, bir kez gösterildi: " + item.objectId;
            return -1;
        }
        visited.insert(place);
        Node node;
        node.item = item;
        node.parent = parent;
        node.takesChild = item.isQuestion || !controller.hasChildQuestion(item.objectId);
        QList<int> &siblings = parent < 0 ? m_roots : m_nodes[parent].children;
        node.row = int(siblings.size());
        m_nodes.append(std::move(node));
        const int added = int(m_nodes.size()) - 1;
        (parent < 0 ? m_roots : m_nodes[parent].children).append(added);
        return added;
    };

    // Breadth first without recursion: deep flows do not grow the stack.
    QList<int> pending;
    for (const CrmAkisItemModel &root : controller.getRootQuestions()) {
        const int node = addNode(root, -1);
        if (node >= 0)
            pending.append(node);
    }
    for (qsizetype next = 0; next < pending.size(); ++next) {
        const int node = pending.at(next);
        const CrmAkisItemModel item = m_nodes.at(node).item;
        if (item.isQuestion) {
            for (const CrmAkisItemModel &answer : controller.getAnswers(item.objectId)) {
                const int child = addNode(answer, node);
                if (child >= 0)
                    pending.append(child);
            }
        } else if (const auto question = controller.getQuestion(item.objectId)) {
            const int child = addNode(*question, node);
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
    return createIndex(m_nodes.at(parent).row, 0, quintptr(parent));
}

int CrmAkisTreeModel::rowCount(const QModelIndex &parent) const
{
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
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return node.item.isQuestion ? node.item.questionText.value_or(QString())
                                    : node.item.answerText.value_or(QString());
    case IsQuestionRole:
        return node.item.isQuestion;
    case DescriptionRole:
        return node.item.description.value_or(QString());
    case ItemIdRole:
        return node.item.objectId;
    case TakesChildRole:
        return node.takesChild;
    default:
        return {};
    }
}

} // namespace crm

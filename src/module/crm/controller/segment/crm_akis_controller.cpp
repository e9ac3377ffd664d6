/*
 * Answers tree questions about one flow from a flat item list. The constructor indexes the items
 * once by parent, as positions in m_items, and the lookups go through childrenOf(). Questions and
 * answers share the list and are told apart by isQuestion: answers hang below a question, and a
 * follow-on question hangs below an answer.
 */
#include "module/crm/controller/segment/crm_akis_controller.h"

#include "module/crm/api/segment/crm_strict_call.h"

#include <QSet>
#include <algorithm>

namespace crm {

namespace {

// Lets childrenOf() return a reference even for a parent without children.
const QList<int> kNoChildren;

} // namespace

CrmAkisController::CrmAkisController(QList<CrmAkisItemModel> items)
    : m_items(std::move(items))
{
    // Positions are stored instead of copies, so m_items must keep its order and size afterwards.
    // They are appended in list order, which firstChild() relies on.
    for (int i = 0; i < m_items.size(); ++i) {
        const CrmAkisItemModel &item = m_items.at(i);
        if (item.parentId)
            m_children[*item.parentId].append(i);
        else
            m_roots.append(i);
        if (item.isQuestion)
            ++m_questionCount;
    }
}

const QList<int> &CrmAkisController::childrenOf(const std::optional<QString> &parentId) const
{
    if (!parentId)
        return m_roots;
    // constFind() looks up without inserting, so asking for an unknown parent leaves the index
    // unchanged.
    const auto found = m_children.constFind(*parentId);
    return found == m_children.cend() ? kNoChildren : *found;
}

QList<CrmAkisItemModel> CrmAkisController::childrenSorted(const std::optional<QString> &parentId,
                                                          bool questions) const
{
    QList<CrmAkisItemModel> found;
    for (const int i : childrenOf(parentId)) {
        if (m_items.at(i).isQuestion == questions)
            found.append(m_items.at(i));
    }
    // Items with the same orderNo keep their list order.
    std::stable_sort(
        found.begin(), found.end(),
        [](const CrmAkisItemModel &a, const CrmAkisItemModel &b) { return a.orderNo < b.orderNo; });
    return found;
}

// Takes the first match in list order and ignores orderNo; -1 means none.
int CrmAkisController::firstChild(const std::optional<QString> &parentId, bool question) const
{
    for (const int i : childrenOf(parentId)) {
        if (m_items.at(i).isQuestion == question)
            return i;
    }
    return -1;
}

QList<CrmAkisItemModel> CrmAkisController::getRootQuestions() const
{
    return childrenSorted(std::nullopt, true);
}

std::optional<CrmAkisItemModel> CrmAkisController::getRootQuestion() const
{
    return getQuestion(std::nullopt);
}

QList<CrmAkisItemModel> CrmAkisController::getAnswers(const QString &questionId) const
{
    return childrenSorted(questionId, false);
}

std::optional<CrmAkisItemModel>
CrmAkisController::getQuestion(const std::optional<QString> &answerId) const
{
    const int i = firstChild(answerId, true);
    if (i < 0)
        return std::nullopt;
    return m_items.at(i);
}

bool CrmAkisController::hasChildQuestion(const QString &answerId) const
{
    return firstChild(answerId, true) >= 0;
}

// Gaps are not filled: 1, 2, 5 gives 6. Questions and answers under one parent are numbered
// separately, and the first of a kind gets 1.
int CrmAkisController::getNextOrderNo(const std::optional<QString> &parentId, bool isQuestion) const
{
    qint64 largest = 0;
    bool any = false;
    for (const int i : childrenOf(parentId)) {
        const CrmAkisItemModel &item = m_items.at(i);
        if (item.isQuestion != isQuestion)
            continue;
        // The first match is taken as it is, so numbers below zero count too: a lone -3 gives -2.
        largest = any ? std::max(largest, item.orderNo) : item.orderNo;
        any = true;
    }
    return any ? int(largest + 1) : 1;
}

// Counts questions only: a question whose answer leads to another question has depth 2. An unknown
// id, or a flow without a root question, gives 0.
int CrmAkisController::getTreeDepth(const std::optional<QString> &questionId) const
{
    int start = -1;
    if (!questionId) {
        start = firstChild(std::nullopt, true);
    } else {
        for (int i = 0; i < m_items.size() && start < 0; ++i) {
            if (m_items.at(i).isQuestion && m_items.at(i).objectId == *questionId)
                start = i;
        }
    }
    if (start < 0)
        return 0;

    // Depth first without recursion (a deep flow would exhaust the stack), each question
    // visited once: one that comes round again adds no level.
    struct Step
    {
        int question;
        int level;
    };
    QSet<int> visited{start};
    QList<Step> pending{{start, 1}};
    int depth = 0;
    while (!pending.isEmpty()) {
        const Step step = pending.takeLast();
        depth = std::max(depth, step.level);
        // Each answer leads to at most one question, the same one getQuestion() returns.
        for (const int answer : childrenOf(m_items.at(step.question).objectId)) {
            if (m_items.at(answer).isQuestion)
                continue;
            const int next = firstChild(m_items.at(answer).objectId, true);
            if (next < 0)
                continue;
            // A loop from Q1 to Q2 and back to Q1 stops here with depth 2.
            if (visited.contains(next)) {
                qCWarning(lcCrmSegment).noquote()
                    << "Akış kalemi ikinci kez ulaşıldı, atlandı: " + m_items.at(next).objectId;
                continue;
            }
            // Marked before it is queued, so no question can be pending twice.
            visited.insert(next);
            pending.append({next, step.level + 1});
        }
    }
    return depth;
}

} // namespace crm

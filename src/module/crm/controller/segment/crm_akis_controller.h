#pragma once

// The answers the flow pages ask of one flow's flat item list: its root questions, a question's
// answers, the question after an answer, the next order number, the counts and the depth. The
// list is taken as the server sent it and never changed; its children are indexed once, so
// every answer costs the size of what it returns, not of the list.
//
// Stored data may not form a tree (an item reached again through a repeated id): the depth
// walk visits each item once and stops where an item comes round again.

#include "module/crm/model/segment/crm_akis_model.h"

#include <QHash>
#include <QList>
#include <QString>
#include <optional>

namespace crm {

class CrmAkisController
{
public:
    explicit CrmAkisController(QList<CrmAkisItemModel> items = {});

    const QList<CrmAkisItemModel> &items() const { return m_items; }

    //! Every question without a parent, by ascending order number (equal ones as listed).
    QList<CrmAkisItemModel> getRootQuestions() const;
    //! The first question without a parent, in list order.
    std::optional<CrmAkisItemModel> getRootQuestion() const;
    //! The answers under `questionId`, by ascending order number.
    QList<CrmAkisItemModel> getAnswers(const QString &questionId) const;
    //! The first question listed under `answerId`; without an id, getRootQuestion().
    std::optional<CrmAkisItemModel> getQuestion(const std::optional<QString> &answerId) const;
    bool hasChildQuestion(const QString &answerId) const;
    //! One more than the largest order number among the items of that kind under that parent
    //! (none: the roots); 1 when there are none. Gaps are kept.
    int getNextOrderNo(const std::optional<QString> &parentId, bool isQuestion) const;
    //! The question levels from `questionId` (none: the first root question) down, 0 when it
    //! names no question.
    int getTreeDepth(const std::optional<QString> &questionId = std::nullopt) const;
    int getTotalQuestionCount() const { return m_questionCount; }
    int getTotalAnswerCount() const { return int(m_items.size()) - m_questionCount; }

    //! The positions in items() of the children of `parentId` (none: the roots), in list order.
    const QList<int> &childrenOf(const std::optional<QString> &parentId) const;

private:
    QList<CrmAkisItemModel> childrenSorted(const std::optional<QString> &parentId,
                                           bool questions) const;
    int firstChild(const std::optional<QString> &parentId, bool question) const;

    QList<CrmAkisItemModel> m_items;
    QList<int> m_roots;
    QHash<QString, QList<int>> m_children;
    int m_questionCount = 0;
};

} // namespace crm

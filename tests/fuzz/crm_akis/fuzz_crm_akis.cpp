// The flow readers and the tree built over what they read: the detail answer
// (CrmAkisDetayModel::fromJson), the tree controller and the detail page's tree model.
// Properties:
//   - reading never fails; an answer is taken whole or not at all, and what is taken writes
//     back and reads again as it was;
//   - the counts add up to the items, the depth never exceeds the questions, a next order
//     number is at least 1;
//   - the tree ends for any data (repeated ids, cycles) and shows each item at most once.
// Input: the whole input is the reply's "result" object.

#include "fuzz_support.h"
#include "module/crm/controller/segment/crm_akis_controller.h"
#include "module/crm/model/segment/crm_akis_model.h"
#include "module/crm/view/page/segment/crm_akis_tree_model.h"

using namespace crm;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::setUp();
    const QJsonObject result = fuzz::resultMap(data, size);
    const std::optional<CrmAkisDetayModel> detail = CrmAkisDetayModel::fromJson(result);
    if (!detail)
        return 0;
    FUZZ_CHECK(CrmAkisModel::fromJson(detail->detay.toJson().toObject()) == detail->detay);
    for (const CrmAkisItemModel &item : detail->kalemler)
        FUZZ_CHECK(CrmAkisItemModel::fromJson(item.toJson().toObject()) == item);

    const CrmAkisController controller(detail->kalemler);
    FUZZ_CHECK(controller.getTotalQuestionCount() + controller.getTotalAnswerCount() ==
               detail->kalemler.size());
    FUZZ_CHECK(controller.getTreeDepth() <= controller.getTotalQuestionCount());
    for (const CrmAkisItemModel &item : detail->kalemler) {
        FUZZ_CHECK(controller.getNextOrderNo(item.objectId, !item.isQuestion) >= 1);
        if (item.isQuestion)
            FUZZ_CHECK(controller.getTreeDepth(item.objectId) >= 1);
    }
    CrmAkisTreeModel tree;
    tree.rebuild(controller);
    FUZZ_CHECK(tree.nodeCount() <= detail->kalemler.size());
    return 0;
}

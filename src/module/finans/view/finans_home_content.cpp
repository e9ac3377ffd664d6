// Stand-in until the dashboard lands: an empty content.
#include "module/finans/view/finans_home_content.h"

namespace finans {

FinansHomeContent::FinansHomeContent(QWidget *parent) : QWidget(parent) {}

void FinansHomeContent::reload() {}

} // namespace finans

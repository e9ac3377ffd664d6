#pragma once

#include "core/notifier/change_notifier.h"
#include "core/payment/kasa_banka_model.h"

namespace core {

//! Base of the page notifiers of every module: a change notifier with a loading flag, which
//! starts true because a page's first load begins as soon as it opens.
class BaseNotifier : public ChangeNotifier
{
    Q_OBJECT
public:
    using ChangeNotifier::ChangeNotifier;

    //! Layout sizes shared by the form rows of module pages; `rowHeight` is a label cell's.
    static constexpr int smallSize = 25;
    static constexpr int rowHeight = 70;
    static constexpr int gapSize = 10;

    bool isLoading() const { return m_loading; }
    //! Stores the flag and notifies, also when it did not change (pages rebuild on it).
    void setLoadingStatus(bool loading)
    {
        m_loading = loading;
        notifyListeners();
    }

    //! The payment source of the page's money-taking form; every page notifier holds one.
    KasaBankaModel kasaBankaModel;

private:
    bool m_loading = true;
};

} // namespace core

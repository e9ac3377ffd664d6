#pragma once

// How the till's parts hold their sale screen across an await, a dialog or a callback.

#include <memory>

namespace norvikmarket {

class SaleScreen;

//! The screen, or null once its close has started. A QPointer answers until the QObject part is
//! gone, which is after the screen's own members and widgets went: a dialog that finishes with
//! the screen (it goes from the screen's destructor) would find a half-destroyed screen through
//! it. This handle asks the screen's life token, which expires first thing in its destructor.
class SaleScreenRef
{
public:
    SaleScreenRef() = default;
    SaleScreenRef(SaleScreen *page);

    SaleScreen *data() const { return m_alive.expired() ? nullptr : m_page; }
    operator SaleScreen *() const { return data(); }
    SaleScreen *operator->() const { return data(); }
    SaleScreen &operator*() const { return *data(); }

private:
    SaleScreen *m_page = nullptr;
    std::weak_ptr<int> m_alive;
};

} // namespace norvikmarket

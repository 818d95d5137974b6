#include "platform/x11/atoms.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace x11 {

xcb_atom_t atom(xcb_connection_t* c, const char* name, IfMissing ifMissing) {
    const std::uint8_t onlyIfExists = ifMissing == IfMissing::ReturnNone ? 1 : 0;
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(c, onlyIfExists, static_cast<std::uint16_t>(std::strlen(name)), name);
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(xcb_intern_atom_reply(c, cookie, nullptr),
                                                                         &std::free);
    return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

} // namespace x11

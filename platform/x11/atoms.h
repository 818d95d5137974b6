#pragma once

#include <xcb/xcb.h>

namespace x11 {

// What a lookup gives for a name no client has interned yet.
enum class IfMissing {
    Create,     // the atom is made, so a property set under that name later is still recognised
    ReturnNone, // XCB_ATOM_NONE: nothing can have been published under a name the server never heard of
};

// The atom of `name` on connection `c`; XCB_ATOM_NONE when the server does not answer.
xcb_atom_t atom(xcb_connection_t* c, const char* name, IfMissing ifMissing = IfMissing::Create);

} // namespace x11

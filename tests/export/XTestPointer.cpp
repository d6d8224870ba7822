/*
 * Opens an X display connection of its own and keeps it only when the server offers the XTEST
 * extension; otherwise it is closed at once and display stays null, which isAvailable reports.
 * Each fake pointer motion or left-button event goes through that connection and is flushed, so
 * the server sees it before the call returns.
 */
#include "XTestPointer.h"

// After the test's own headers: Xlib defines macros (None, Bool, Status) that clash with them.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace trellix::test
{
namespace
{
Display* asDisplay (void* d)
{
    return static_cast<Display*> (d);
}
} // namespace

XTestPointer::XTestPointer()
{
    auto* d = XOpenDisplay (nullptr);
    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    if (d != nullptr && !XTestQueryExtension (d, &eventBase, &errorBase, &major, &minor))
    {
        XCloseDisplay (d);
        d = nullptr;
    }
    display = d;
}

XTestPointer::~XTestPointer()
{
    if (display != nullptr)
        XCloseDisplay (asDisplay (display));
}

void XTestPointer::moveTo (int screenX, int screenY)
{
    // A screen of -1 means the screen the pointer is on; CurrentTime sends the event without
    // delay.
    XTestFakeMotionEvent (asDisplay (display), -1, screenX, screenY, CurrentTime);
    XFlush (asDisplay (display));
}

void XTestPointer::setLeftButton (bool down)
{
    // X button 1 is the left button.
    XTestFakeButtonEvent (asDisplay (display), 1, down ? True : False, CurrentTime);
    XFlush (asDisplay (display));
}
} // namespace trellix::test

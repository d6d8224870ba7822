#pragma once

namespace trellix::test
{
// The real pointer of the X display, moved and pressed through the XTEST extension: the
// windowing system delivers the events as it would a user's (grabs, crossing windows).
class XTestPointer
{
public:
    XTestPointer();
    ~XTestPointer();

    bool isAvailable() const noexcept { return display != nullptr; }
    void moveTo (int screenX, int screenY);
    void setLeftButton (bool down);

    XTestPointer (const XTestPointer&) = delete;
    XTestPointer& operator= (const XTestPointer&) = delete;

private:
    void* display = nullptr; // a connection of its own, apart from the framework's
};
} // namespace trellix::test

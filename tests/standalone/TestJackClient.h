#pragma once

#include <jack/jack.h>
#include <juce_core/juce_core.h>

namespace trellix::test
{
// A JACK client of the test's own, on the server the test started (it never starts one),
// open for the object's lifetime. A class that writes from the client's process callback
// holds it as its last member, so that the client is closed (and no callback runs) before
// what the callback writes goes.
class TestJackClient
{
public:
    explicit TestJackClient (const char* name)
    {
        jack_status_t status{};
        client = jack_client_open (name, JackNoStartServer, &status);
    }
    ~TestJackClient()
    {
        if (client != nullptr)
            jack_client_close (client);
    }

    bool isOpen() const { return client != nullptr; }

    jack_port_t* addInput (const char* name, const char* type)
    {
        return client != nullptr ? jack_port_register (client, name, type, JackPortIsInput, 0) : nullptr;
    }

    // The full names of the ports whose names match `pattern` (a regular expression).
    juce::StringArray portsMatching (const juce::String& pattern) const
    {
        juce::StringArray names;
        if (client == nullptr)
            return names;
        if (const char** ports = jack_get_ports (client, pattern.toRawUTF8(), nullptr, 0))
        {
            for (int i = 0; ports[i] != nullptr; ++i)
                names.add (ports[i]);
            jack_free (ports);
        }
        return names;
    }

    bool connect (const juce::String& from, jack_port_t* to) const
    {
        return jack_connect (client, from.toRawUTF8(), jack_port_name (to)) == 0;
    }

    jack_client_t* get() const { return client; }

    TestJackClient (const TestJackClient&) = delete;
    TestJackClient& operator= (const TestJackClient&) = delete;

private:
    jack_client_t* client = nullptr;
};
} // namespace trellix::test

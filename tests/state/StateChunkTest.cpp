/*
 * Checks how the processor answers and takes state chunks from a host. Small helpers build raw
 * chunks: arbitrary bytes, a container whose declared length is overwritten, and documents nested
 * to any depth. The tests check that re-applying an answer returns the same bytes, and that empty,
 * cut-off, wrongly framed, malformed-text, entity-laden, random and oversized input leaves the
 * state as it was or is read within limits. The last two tests run state requests against threads
 * that change parameters and the name, and check that a name set on another thread reaches
 * listeners on the message thread.
 */
#include "StateTestSupport.h"

#include "engine/ParameterIds.h"

#include "support/MessagePump.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

using namespace trellix::test;

namespace
{
juce::MemoryBlock bytes (std::initializer_list<int> values)
{
    juce::MemoryBlock block;
    for (auto v : values)
    {
        // The cast keeps only the low byte, so values up to 0xFF give exactly that byte.
        const auto byte = (char)v;
        block.append (&byte, 1);
    }
    return block;
}

juce::MemoryBlock containerWithLength (juce::uint32 declaredLength, const juce::String& text)
{
    auto chunk = chunkFromText (text);
    // The length field is written little-endian, whatever the machine's byte order, over bytes 4
    // to 7 of the container built from the text.
    auto length = juce::ByteOrder::swapIfBigEndian (declaredLength);
    chunk.copyFrom (&length, 4, 4);
    return chunk;
}

juce::String nested (const std::string& tag, int depth)
{
    // With tag "a" and depth 2 this gives the root, then <a><a></a></a>, then the root's closing
    // tag, so the document is well-formed at any depth.
    std::string text = "<TRELLIXFREE presetName=\"deep\">";
    for (int i = 0; i < depth; ++i)
        text += "<" + tag + ">";
    for (int i = 0; i < depth; ++i)
        text += "</" + tag + ">";
    return text + "</TRELLIXFREE>";
}

//==============================================================================
TEST (StateChunk, SecondAnswerIsByteIdenticalToTheFirst)
{
    TrellixAudioProcessor processor;
    setDistinctValues (processor, 11);
    const auto first = stateOf (processor);

    // Applying the processor's own answer must not change a single byte of its next answer, on the
    // same instance or on a fresh one.
    applyChunk (processor, first);
    EXPECT_EQ (stateOf (processor), first);

    TrellixAudioProcessor other;
    applyChunk (other, first);
    EXPECT_EQ (stateOf (other), first);
}

TEST (StateChunk, NamesWithUnwritableCharactersStillGiveAStableAnswer)
{
    // Character references can name surrogates and codes above U+10FFFF; those are dropped.
    const char* names[] = {
        "a&#xD800;b", "&#x110000;c&#xFFFFFFFF;", "&#1;&#9;&#10;&#13;&#x7f;", "&#x1F3B9; keys", "&#0;after",
    };

    for (const auto* name : names)
    {
        TrellixAudioProcessor processor;
        applyChunk (processor, chunkFromText (juce::String ("<TRELLIXFREE presetName=\"") + name + "\"/>"));

        const auto first = stateOf (processor);
        applyChunk (processor, first);
        EXPECT_EQ (stateOf (processor), first) << name;
    }

    TrellixAudioProcessor processor;
    applyChunk (processor, chunkFromText ("<TRELLIXFREE presetName=\"a&#xD800;b&#x110000;c\"/>"));
    // The surrogate and the reference above U+10FFFF vanish without a trace, and the letters
    // around them stay.
    EXPECT_EQ (processor.presetName.toString(), "abc");
}

TEST (StateChunk, GarbageChangesNothing)
{
    const juce::String validElement = "<TRELLIXFREE presetName=\"Garbage\" grid3_midi_midich=\"1\"/>";
    const auto valid = chunkFromText (validElement);

    // Half the bytes cut off the end of the text, closing tag included, while the header still
    // declares the full length.
    juce::MemoryBlock truncated (valid.getData(), valid.getSize() / 2);
    // Keeps only the eight-byte header: a magic and a length, with no text after them.
    juce::MemoryBlock headerOnly (valid.getData(), 8);
    juce::MemoryBlock wrongMagic (valid);
    // Flipping the lowest bit of the first byte leaves everything else valid, so only the magic
    // check can turn this chunk away.
    static_cast<char*> (wrongMagic.getData())[0] ^= 1;

    // Raw bytes in the container, for malformed UTF-8.
    auto containerWithBytes = [] (const std::string& text)
    {
        juce::MemoryOutputStream out;
        out.writeInt (0x21324356);
        out.writeInt ((int)text.size());
        out.write (text.data(), text.size());
        // The text is followed by a zero byte, so only the bytes given in nameBytes are malformed.
        out.writeByte (0);
        return out.getMemoryBlock();
    };
    const auto withName = [&] (const std::string& nameBytes)
    { return containerWithBytes ("<TRELLIXFREE presetName=\"" + nameBytes + "\" grid3_midi_midich=\"1\"/>"); };

    const struct
    {
        const char* what;
        juce::MemoryBlock chunk;
    } cases[] = {
        {"empty", {}},
        {"four bytes", bytes ({1, 2, 3, 4})},
        {"magic only", bytes ({0x56, 0x43, 0x32, 0x21})},
        {"header only", headerOnly},
        {"truncated container", truncated},
        {"wrong magic", wrongMagic},
        {"declared length zero", containerWithLength (0, validElement)},
        {"negative declared length", containerWithLength (0x80000000u, validElement)},
        {"plain XML without container", juce::MemoryBlock (validElement.toRawUTF8(), validElement.getNumBytesAsUTF8())},
        {"container with non-XML", chunkFromText ("this is not XML at all")},
        {"container with an unclosed tag", chunkFromText ("<TRELLIXFREE presetName=\"x\"")},
        {"invalid UTF-8 byte", withName ("\xff")},
        {"overlong UTF-8", withName ("\xc1\xad")},
        {"UTF-8 surrogate", withName ("\xed\xa0\x80")},
        {"UTF-8 above U+10FFFF", withName ("\xf4\x90\x80\x80")},
        {"UTF-8 cut off", withName ("\xe2\x82")},
        {"another tag", chunkFromText ("<TRELLIXPRO presetName=\"x\" grid3_midi_midich=\"1\"/>")},
        {"recursive entity",
         chunkFromText ("<?xml version=\"1.0\"?><!DOCTYPE x [<!ENTITY a \"&a;&a;\">]><TRELLIXFREE presetName=\"&a;\"/>")},
        {"exponential entities", chunkFromText ("<!DOCTYPE x [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
                                                "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">]><TRELLIXFREE presetName=\"&c;\"/>")},
    };

    for (const auto& c : cases)
    {
        TrellixAudioProcessor processor;
        setDistinctValues (processor, 5);
        const auto before = stateOf (processor);

        // Called directly rather than through applyChunk, so each chunk reaches the processor
        // exactly as built.
        processor.setStateInformation (c.chunk.getData(), (int)c.chunk.getSize());
        EXPECT_EQ (stateOf (processor), before) << c.what;
    }

    TrellixAudioProcessor processor;
    const auto before = stateOf (processor);
    // A null pointer with a non-zero size, and then a valid chunk with a negative size, must both
    // be ignored.
    processor.setStateInformation (nullptr, 100);
    processor.setStateInformation (valid.getData(), -5);
    EXPECT_EQ (stateOf (processor), before);
}

TEST (StateChunk, RandomBytesNeverCrashAndChangeNothing)
{
    TrellixAudioProcessor processor;
    const auto before = stateOf (processor);
    juce::Random random (42);

    for (int round = 0; round < 500; ++round)
    {
        // Sizes run from 0 to 299 bytes, so empty and shorter-than-header chunks are included.
        juce::MemoryBlock chunk ((size_t)random.nextInt (300));
        random.fillBitsRandomly (chunk.getData(), chunk.getSize());

        // Half of them inside a well-formed container header.
        if (round % 2 == 0 && chunk.getSize() > 8)
        {
            const juce::uint32 header[] = {juce::ByteOrder::swapIfBigEndian (0x21324356u),
                                           juce::ByteOrder::swapIfBigEndian ((juce::uint32)chunk.getSize() - 8)};
            chunk.copyFrom (header, 0, sizeof (header));
        }

        processor.setStateInformation (chunk.getData(), (int)chunk.getSize());
    }

    // After 500 rounds, the state still matches the one taken before the first.
    EXPECT_EQ (stateOf (processor), before);
}

TEST (StateChunk, DeepNestingAndHugeAttributesAreHandled)
{
    TrellixAudioProcessor processor;

    // Only the outer element is read, however deep the document goes.
    applyChunk (processor, chunkFromText (nested ("a", 200000)));
    EXPECT_EQ (processor.presetName.toString(), "deep");

    // A megabyte of name, and a number with a hundred thousand digits (out of range: 0).
    const auto hugeName = juce::String::repeatedString ("n", 1 << 20);
    const auto hugeNumber = "1" + juce::String::repeatedString ("0", 100000);
    applyChunk (processor, chunkFromText ("<TRELLIXFREE presetName=\"" + hugeName + "\" grid3_midi_midich=\"" + hugeNumber +
                                          "\" grid3_swing_amount=\"0." + hugeNumber + "\"/>"));
    EXPECT_EQ (processor.presetName.toString(), hugeName);
    // The channel's hundred-thousand-digit number is out of range and reads as 0.
    EXPECT_EQ (processor.getValueByIndex (processor.parameterIndexList.indexOf ("grid3_midi_midich")), 0.0f);

    const auto first = stateOf (processor);
    applyChunk (processor, first);
    EXPECT_EQ (stateOf (processor), first);
}

//==============================================================================
// The host asks for the state on its own thread while the audio thread runs (with
// automation) and the message thread renames the preset.
TEST (StateChunk, StateCanBeTakenWhileOtherThreadsChangeTheProcessor)
{
    TrellixAudioProcessor processor;
    // Prepared before the audio thread starts calling processBlock.
    processor.prepareToPlay (48000.0, 256);

    std::atomic<bool> done{false};

    std::thread audio (
        [&]
        {
            juce::AudioBuffer<float> buffer (2, 256);
            juce::MidiBuffer midi;
            juce::Random random (3);
            while (!done.load())
            {
                // Sets a random parameter to a random value before each block, as host automation
                // would.
                processor.setParameterByIndex (random.nextInt (processor.parameterIndexList.size()), random.nextFloat());
                processor.processBlock (buffer, midi);
            }
        });

    std::thread namer (
        [&]
        {
            for (int i = 0; !done.load(); ++i)
                processor.presetName.setValue ("Name " + juce::String (i));
        });

    // Every answer is a whole state: the container reads, every attribute (version, name,
    // the parameters, the random seed; the automation also fills other pattern slots, whose
    // attributes come on top), a whole name.
    const auto ownAttributes = [] (const juce::XmlElement& e)
    {
        int n = 0;
        for (int a = 0; a < e.getNumAttributes(); ++a)
            n += e.getAttributeName (a).startsWith ("patternSlot") ? 0 : 1;
        return n;
    };
    int broken = 0;
    for (int i = 0; i < 300; ++i)
    {
        const auto chunk = stateOf (processor);
        const auto xml = juce::AudioProcessor::getXmlFromBinary (chunk.getData(), (int)chunk.getSize());
        const auto name = xml != nullptr ? xml->getStringAttribute ("presetName") : juce::String();

        // A whole answer has exactly three attributes besides the parameters. Its name is either
        // one the namer wrote or the starting name "Preset", never a mix.
        if (xml == nullptr || ownAttributes (*xml) != 3 + trellix::ids::numParameters || !(name.startsWith ("Name ") || name == "Preset") ||
            processor.getProgramName (0).isEmpty())
            ++broken;
    }

    done = true;
    audio.join();
    namer.join();
    EXPECT_EQ (broken, 0);
    pumpMessages (50); // deliver the name changes queued for the message thread
}

TEST (StateChunk, NameSetOnAnotherThreadIsAnnouncedOnTheMessageThread)
{
    struct Listener : juce::Value::Listener
    {
        void valueChanged (juce::Value& v) override
        {
            // Records which thread delivered the change, the point of this test.
            onMessageThread = juce::MessageManager::existsAndIsCurrentThread();
            seen = v.toString();
        }
        bool onMessageThread = false;
        juce::String seen;
    };

    TrellixAudioProcessor processor;
    juce::Value shown; // as a label of the editor would hold it
    // Shares the processor's name value, so changes to it reach this listener.
    shown.referTo (processor.presetName);
    Listener listener;
    shown.addListener (&listener);

    const auto chunk = chunkFromText ("<TRELLIXFREE presetName=\"From the host\"/>");
    // The host applies the chunk on a thread of its own, not the message thread.
    std::thread host ([&] { applyChunk (processor, chunk); });
    host.join();

    // The change arrives only once messages are pumped, within a limit of 2000.
    EXPECT_TRUE (pumpUntil ([&] { return listener.seen.isNotEmpty(); }, 2000));
    EXPECT_EQ (listener.seen, "From the host");
    EXPECT_TRUE (listener.onMessageThread);
    EXPECT_EQ (processor.presetName.toString(), "From the host");

    // The listener is destroyed before shown, so it must be removed first to leave shown no
    // dangling pointer.
    shown.removeListener (&listener);
}
} // namespace

// What the harness's files share: whether this process is a scenario's
// child, the step the driver is on (told by the watchdog), and the keys
// that type each character.
#pragma once

#include <cstdint>
#include <string>

namespace tessary::test::harness {

bool& InScenarioChild();

// Remembers what the driver does now, for the watchdog's message.
void NoteStep(const std::string& step);

// The key a US keyboard types a character with; false when none does.
bool KeyForChar(unsigned char ch, uint16_t& vk, bool& shift);
// The character a key gives with those modifiers, as the x11 host reports
// it; 0 when none.
uint8_t CharForKey(uint16_t vk, bool shift, bool control);

}  // namespace tessary::test::harness

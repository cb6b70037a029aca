#pragma once
// Adds the player's layout and drawing rules to the tables of the Layout and
// Render libraries. Safe to call any number of times; VideoPlayer calls it, so
// the rules are in place before the first player is laid out.
namespace AVKit {

void registerPlayerRules();

} // namespace AVKit

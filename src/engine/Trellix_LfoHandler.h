#pragma once

// Base of the engine where modulation sources would live. This edition has none; the
// class stays so the engine keeps the shape the editions share.
class Trellix_LfoHandler
{
};

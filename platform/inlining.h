// Forced inlining (always_inline) and its opposites, for the loops that run for every tag or byte
// of a text (the XML reader's walk and scans, the text decoders), where the compiler's own choice
// was measured to cost: a small step is forced into the loop that calls it, rather than called;
// a step taken now and then is kept out of it (noinline), so that the loop keeps its registers;
// one taken seldom is also moved out of the way (cold). Elsewhere the compiler decides.
#pragma once

#if defined(__GNUC__)
#define LITHONOTE_ALWAYS_INLINE [[gnu::always_inline]] inline
// GNU spelling: it also fits a lambda, after its parameters.
#define LITHONOTE_NOINLINE __attribute__((noinline))
#define LITHONOTE_COLD __attribute__((noinline, cold))
#else
#define LITHONOTE_ALWAYS_INLINE inline
#define LITHONOTE_NOINLINE
#define LITHONOTE_COLD
#endif

#pragma once

// "Randomise Bots": random names and specialities for the checked rows, and a Red/Blue split.

namespace plinthor {

class FormState;

void randomiseBots(FormState& form);

// Nearest whole number, an exact half going to the even neighbour.
long long roundHalfEven(double x);

}  // namespace plinthor

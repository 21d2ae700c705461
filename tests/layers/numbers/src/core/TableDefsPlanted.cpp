// A table with a scaled price, as the schema declares one.
void addPlanted() { Num("IN_PRICE", 10, 2); Num("SEQ", 5, 0); }

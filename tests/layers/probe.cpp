// Empty on purpose: the layer tests compile it with one layer's include roots and a header
// given by -include, to see whether that layer can reach the header.

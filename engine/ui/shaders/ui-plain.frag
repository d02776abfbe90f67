in vec4 vColor;
out vec4 fragColor;
// Where every sample would be solid white: the same colour without reading the picture.
void main() {
  fragColor = vColor;
}

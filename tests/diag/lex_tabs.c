/* Tabs stand before the empty constant, so its visible column depends on their width. */
int main(void) {
		return '';
}

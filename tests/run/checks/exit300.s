# Returns 300, of which wine keeps the low byte.
	.text
	.globl	_main
_main:
	movl	$300, %eax
	ret
